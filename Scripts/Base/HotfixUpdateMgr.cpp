#include "Scripts/Base/HotfixUpdateMgr.h"

#include "Platform/Engine/GameObject.h"

void HotfixUpdateMgr::Awake() { Platform::Engine::DontDestroyOnLoad(gameObject()); }

void HotfixUpdateMgr::Init(Platform::Engine::Ref<HotfixWindow> _window, Platform::Packages::ResourcePlayMode playMode) {
    hotfixWindow = _window;
    PlayMode = playMode;
}
