#pragma once
// Adds a component whose editor fields are set before it wakes, as a scene
// file would set them: configure(component) runs first, then the component is
// attached (required components first) and woken.

#include <memory>
#include <typeinfo>

#include "Platform/Engine/GameObject.h"

namespace TestSupport {

template <class T, class Configure>
T& AddConfigured(Platform::Engine::GameObject& object, Configure configure) {
    auto component = std::make_unique<T>();
    T& made = *component;
    configure(made);
    object.Attach(std::move(component), Platform::Engine::Detail::HooksOf<T>(),
                  Platform::Engine::Detail::SimpleTypeName(typeid(T)), Platform::Engine::Detail::TraitsOf<T>(), true);
    return made;
}

}  // namespace TestSupport
