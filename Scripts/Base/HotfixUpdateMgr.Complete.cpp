// The completion: starts the downloaded game code and loads the game scene from
// the base package. The game code then takes over from the scene's components.
//
// It can be reached more than once per process (reviewer mode, a second pass
// after a retry dialog on the hotfix package's path); the game starts once, and
// a later completion is turned away. A start that failed (a missing asset, a
// module the loader refused) does not count, so a later pass may try again.

#include <stdexcept>
#include <string>

#include "Platform/Engine/LoadSceneMode.h"
#include "Platform/Engine/Log.h"
#include "Platform/Packages/ResourcePackage.h"
#include "Scripts/Base/HotfixCodeMgr.h"
#include "Scripts/Base/HotfixUpdateMgr.h"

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
    } catch (...) {
        _gameStarted = false;
        throw;
    }

    const std::string address = GameSceneAddress;
    // Single mode: the game scene replaces the loaded scenes; the window and the
    // singletons are kept across loads. No local physics, not suspended, priority 0.
    basePackage->LoadSceneAsync(address, Platform::Engine::LoadSceneMode::Single, Platform::Packages::SceneLoadOptions{},
                                [address](const Platform::Packages::SceneLoadResult& result) {
                                    if (result.success) {
                                        Log::Info("场景加载成功：" + address);
                                    } else {
                                        Log::Error("场景加载失败：" + result.lastError);
                                    }
                                });
}
