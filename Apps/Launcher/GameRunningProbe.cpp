#include "Apps/Launcher/GameRunningProbe.h"

namespace LauncherApp {

void GameRunningProbe::Awake() {
    RegisterMethod(MessageName, [this](const std::string& text) {
        if (!report_) report_ = text;
    });
}

}  // namespace LauncherApp
