// The completion: starts the downloaded game code and loads the game scene from
// the base package. The game code then takes over from the scene's components.
//
// It can be reached more than once per process (reviewer mode, a second pass
// after a retry dialog on the hotfix package's path); the game starts once, and
// a later completion is turned away. A start that failed (a missing asset, a
// module the loader refused) does not count, so a later pass may try again.
// A damaged package file (the module's or the scene's) opens the retry dialog:
// the package has dropped the file, and Retry's pass downloads it again.

#include <stdexcept>
#include <string>

#include "Platform/Engine/LoadSceneMode.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Packages/ResourcePackage.h"
#include "Scripts/Base/HotfixCodeMgr.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/PackageFileDamagedError.h"

using Platform::Engine::Log;

namespace {
constexpr const char* GameSceneAddress = "Assets/Scenes/AppScene.scene";
}

void HotfixUpdateMgr::OnComplete() {
    if (_gameStarted) {
        Log::Info("[HotfixUpdateMgr] 游戏已启动，忽略重复的完成回调");
        return;
    }
    _gameStarted = true;
    try {
        const auto codeManager = HotfixCodeMgr::Instance();
        if (!codeManager) throw std::runtime_error("[HotfixUpdateMgr] HotfixCodeMgr is gone");
        codeManager->StartGame();
    } catch (const PackageFileDamagedError& damaged) {
        _gameStarted = false;
        ReportDamagedFile(damaged.what());
        return;
    } catch (...) {
        _gameStarted = false;
        throw;
    }

    const std::string address = GameSceneAddress;
    // Single mode: the game scene replaces the loaded scenes; the window and the
    // singletons are kept across loads. No local physics, not suspended, priority 0.
    basePackage->LoadSceneAsync(address, Platform::Engine::LoadSceneMode::Single, Platform::Packages::SceneLoadOptions{},
                                [address, self = Platform::Engine::Ref<HotfixUpdateMgr>(this)](
                                    const Platform::Packages::SceneLoadResult& result) {
                                    if (result.success) {
                                        Log::Info("场景加载成功：" + address);
                                        return;
                                    }
                                    Log::Error("场景加载失败：" + result.lastError);
                                    auto* manager = self.Get();
                                    if (!manager) return;
                                    if (result.damaged) {
                                        // The module is loaded already; a later start finds it and loads the scene.
                                        manager->_gameStarted = false;
                                        manager->ReportDamagedFile(result.lastError);
                                    } else {
                                        manager->_gameSceneLoadError = result.lastError;
                                    }
                                });
}

void HotfixUpdateMgr::ReportDamagedFile(const std::string& what) {
    Log::Error("[HotfixUpdateMgr] 资源文件损坏，重试将重新下载: " + what);
    if (auto* window = Window()) window->ShowRetry();
}
