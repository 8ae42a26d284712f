#pragma once
// Which per-frame hooks a component type overrides, and how to call them. The
// frame loop keeps flat lists of the components that need Start, Update and
// LateUpdate; a component that does not override a hook costs nothing in that
// phase. The entries call a per-type function that invokes the concrete
// type's override directly, so the loop does not go through each object's
// vtable. Worked out at compile time from the concrete type created
// (AddComponent<T>, RegisterComponent<T>); a factory registered without its
// type gets plain virtual calls for every hook.

#include <concepts>
#include <string>
#include <typeinfo>

namespace Platform::Engine {

class Component;

struct ComponentHooks {
    using Call = void (*)(Component&);

    Call start = nullptr;  // nullptr: not overridden, nothing to call
    Call update = nullptr;
    Call lateUpdate = nullptr;

    bool AnyFrameHook() const { return start || update || lateUpdate; }
    // Virtual calls of all three: for components whose concrete type is unknown.
    static ComponentHooks All();
};

namespace Detail {

// A hook is overridden unless &T::Hook still names Component's own member. A
// non-public override makes the expression ill-formed, which also means
// "overridden" (and is then called virtually).
#define ENGINE_DETAIL_HOOK_TRAITS(Hook)                                                       \
    template <class T>                                                                        \
    concept Inherits##Hook = requires {                                                       \
        { &T::Hook } -> std::same_as<void (Component::*)()>;                                  \
    };                                                                                        \
    template <class T>                                                                        \
    concept CanName##Hook = requires { &T::Hook; };                                           \
    void Virtual##Hook(Component& component);                                                \
    template <class T>                                                                        \
    constexpr ComponentHooks::Call Hook##Call() {                                             \
        if constexpr (Inherits##Hook<T>) {                                                    \
            return nullptr;                                                                   \
        } else if constexpr (CanName##Hook<T>) {                                              \
            return [](Component& component) { static_cast<T&>(component).T::Hook(); };        \
        } else {                                                                              \
            return &Virtual##Hook;                                                            \
        }                                                                                     \
    }

ENGINE_DETAIL_HOOK_TRAITS(Start)
ENGINE_DETAIL_HOOK_TRAITS(Update)
ENGINE_DETAIL_HOOK_TRAITS(LateUpdate)
#undef ENGINE_DETAIL_HOOK_TRAITS

// For T exactly the dynamic type of the component (the type that was created).
template <class T>
ComponentHooks HooksOf() {
    return {StartCall<T>(), UpdateCall<T>(), LateUpdateCall<T>()};
}

// The unqualified class name of a type ("HotfixWindow" for Some::Space::HotfixWindow).
std::string SimpleTypeName(const std::type_info& type);

}  // namespace Detail
}  // namespace Platform::Engine
