// The update window's part of the update chain: its first frame starts the
// chain, Retry starts it again, and the download prompt's Download button starts
// the base download. Each runs on this window, so a later dialog stops it.

#include <stdexcept>

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Scripts/Base/BuildSettings.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/HotfixWindow.h"

using Platform::Engine::Log;

namespace {

HotfixUpdateMgr& Manager() {
    const auto manager = HotfixUpdateMgr::Instance();
    if (!manager) throw std::runtime_error("[HotfixWindow] the update manager is gone");
    return *manager;
}

}  // namespace

void HotfixWindow::Start() {
    const auto settings = BuildSettings::Load();
    if (!settings) throw std::runtime_error("[HotfixWindow] the build settings asset \"BuildSettings\" is missing");
    PlayMode = settings->PlayMode;
    Log::Info("资源系统运行模式：" + std::string(Platform::Packages::ResourcePlayModeName(PlayMode)));
    appStoreURL = settings->appStoreURL;
    googlePlayURL = settings->googlePlayURL;
    HideDialog();

    HotfixUpdateMgr& manager = Manager();
    manager.Init(Platform::Engine::Ref<HotfixWindow>(this), PlayMode);
    StartRoutine(manager.StartUpdate());
}

void HotfixWindow::OnRetryClick() {
    StopAllRoutines();
    HideDialog();
    StartRoutine(Manager().StartUpdate());
}

void HotfixWindow::OnDownloadClick() {
    StartRoutine(Manager().IStartDownload());
    HideDialog();
}
