#pragma once
// Hears the game code say that it runs. The launcher puts it on a scene object
// named "Launcher", kept across scene loads; the game module's entry component
// sends it the message "OnGameRunning" (with any text) from its first frame:
//   Platform::Engine::SendMessage("Launcher", "OnGameRunning", "My Game");

#include <optional>
#include <string>

#include "Platform/Engine/Component.h"

namespace LauncherApp {

class GameRunningProbe : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "Launcher";
    static constexpr const char* MessageName = "OnGameRunning";

    void Awake() override;

    // The text of the first report; absent until the game reported.
    const std::optional<std::string>& Report() const { return report_; }

private:
    std::optional<std::string> report_;
};

}  // namespace LauncherApp
