#pragma once
// SingletonComponent<T>: base of the components that exist once per type, where
// T is the derived component class itself (class HotfixUpdateMgr : public
// SingletonComponent<HotfixUpdateMgr>).
//
// Instance():
//   - absent at once while the type is quitting (see OnDestroy);
//   - otherwise, under this T's lock: the cached instance while it lives; else
//     the first live, active T the engine finds in the loaded scenes (when there
//     are two or more, that first one, and nothing else happens); else a new
//     scene object named "<T> (Singleton)" with a T added to it, kept across
//     scene loads. A T that was found is not marked to survive scene loads here.
// The lock is re-entrant: a T whose Awake calls Instance() does not deadlock
// (it finds itself). Errors (no current engine...) pass to the caller, the lock
// released. Find and create on the main thread only; the quitting flag may be
// read from anywhere.
//
// OnDestroy() is the base's destruction handler: it marks the type as quitting,
// so Instance() yields nothing, even while another T lives, until ResetInstance().
// A derived class that overrides OnDestroy without calling this one never sets it.

#include <atomic>
#include <mutex>
#include <string>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/ComponentHooks.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Ref.h"

template <class T>
class SingletonComponent : public Platform::Engine::Component {
public:
    static Platform::Engine::Ref<T> Instance() {
        if (_applicationIsQuitting.load()) return {};
        std::lock_guard lock(_lock);
        if (!_instance) {
            _instance = Platform::Engine::FindObjectOfType<T>();
            if (Platform::Engine::FindObjectsOfType<T>().size() >= 2) return _instance;
            if (!_instance) _instance = CreateOnNewObject();
        }
        return _instance;
    }

    static void ResetInstance() {
        std::lock_guard lock(_lock);
        _instance = nullptr;
        _applicationIsQuitting.store(false);
    }

    void OnDestroy() override { _applicationIsQuitting.store(true); }

protected:
    SingletonComponent() = default;

private:
    static Platform::Engine::Ref<T> CreateOnNewObject() {
        using namespace Platform::Engine;
        Ref<GameObject> holder = GameObject::Create(Detail::SimpleTypeName(typeid(T)) + " (Singleton)");
        Ref<T> created(&holder->template AddComponent<T>());
        DontDestroyOnLoad(*holder);
        return created;
    }

    static inline Platform::Engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline std::atomic<bool> _applicationIsQuitting{false};
};
