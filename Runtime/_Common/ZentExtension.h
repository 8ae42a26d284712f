#pragma once
// Path separators and component helpers that read as members of their first
// argument: AcquireComponent finds a T on the object or adds one;
// DestroyComponent destroys the object's T if there is one (deferred while
// playing, at once in edit mode).

#include <string>
#include <string_view>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"
#include "Runtime/_Common/ZentHelper.h"

namespace ZentFrame::Common {

class ZentExtension {
public:
    // Every backslash becomes "/".
    static std::string ForPath(std::string_view path);

    template <class T>
    static T& AcquireComponent(Platform::Engine::Component& behaviour) {
        return AcquireComponent<T>(behaviour.gameObject());
    }
    template <class T>
    static T& AcquireComponent(Platform::Engine::GameObject& object) {
        if (T* found = object.GetComponent<T>()) return *found;
        return object.AddComponent<T>();
    }

    template <class T>
    static void DestroyComponent(Platform::Engine::Component& behaviour) {
        DestroyComponent<T>(behaviour.gameObject());
    }
    template <class T>
    static void DestroyComponent(Platform::Engine::GameObject& object) {
        ZentHelper::SafeDestroy(object.GetComponent<T>());
    }
};

}  // namespace ZentFrame::Common
