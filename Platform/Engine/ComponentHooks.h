#pragma once
// Which per-frame hooks a component type overrides, and how to call them. The
// frame loop keeps flat lists of the components that need Start, Update and
// LateUpdate; a component that does not override a hook costs nothing in that
// phase. The lists call per-type code that invokes the concrete type's
// override directly, so the loop does not go through each object's vtable, and
// neighbouring components of one type are walked by that type's own code
// (Detail/FrameList.h). Worked out at compile time from the concrete type
// created (AddComponent<T>, RegisterComponent<T>); a factory registered without
// its type gets plain virtual calls for every hook.

#include <concepts>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "Platform/Engine/Detail/HookRunner.h"

namespace Platform::Engine {

class Component;

struct ComponentHooks {
    using Call = void (*)(Component&);

    Call start = nullptr;  // nullptr: not overridden, nothing to call
    Detail::HookRunner update;  // empty: not overridden
    Detail::HookRunner lateUpdate;

    bool AnyFrameHook() const { return start || update || lateUpdate; }
    // Virtual calls of all three: for components whose concrete type is unknown.
    static ComponentHooks All();
};

namespace Detail {

enum class HookUse { None, Direct, Virtual };

// Per hook: a tag that calls it (T's own override, or the virtual one when T is
// Component) and how a type T uses it. A hook is overridden unless &T::Hook
// still names Component's own member. A non-public override makes the
// expression ill-formed, which also means "overridden" (and is then called
// virtually).
#define ENGINE_DETAIL_HOOK(Name)                                                                  \
    struct Name##Hook {                                                                           \
        static constexpr const char* name = #Name;                                                \
        template <class T>                                                                        \
        static void Call(T& component) {                                                          \
            if constexpr (std::is_same_v<T, Component>) {                                         \
                component.Name();                                                                 \
            } else {                                                                              \
                component.T::Name();                                                              \
            }                                                                                     \
        }                                                                                         \
    };                                                                                            \
    template <class T>                                                                            \
    constexpr HookUse Name##Use() {                                                               \
        if constexpr (requires { { &T::Name } -> std::same_as<void (Component::*)()>; }) {        \
            return HookUse::None;                                                                 \
        } else if constexpr (requires { &T::Name; }) {                                            \
            return HookUse::Direct;                                                               \
        } else {                                                                                  \
            return HookUse::Virtual;                                                              \
        }                                                                                         \
    }

ENGINE_DETAIL_HOOK(Start)
ENGINE_DETAIL_HOOK(Update)
ENGINE_DETAIL_HOOK(LateUpdate)
#undef ENGINE_DETAIL_HOOK

// The concrete type to call Hook on for T: T itself, Component (virtual), or void (none).
template <class T, HookUse use>
using HookTarget = std::conditional_t<use == HookUse::Direct, T,
                                      std::conditional_t<use == HookUse::Virtual, Component, void>>;

template <class Hook, class Target>
constexpr ComponentHooks::Call CallerOf() {
    if constexpr (std::is_void_v<Target>) {
        return nullptr;
    } else {
        return &CallHook<Hook, Target>;
    }
}

template <class Hook, class Target>
constexpr HookRunner RunnerOf() {
    if constexpr (std::is_void_v<Target>) {
        return {};
    } else {
        return HookRunnerFor<Hook, Target>();
    }
}

// For T exactly the dynamic type of the component (the type that was created).
template <class T>
ComponentHooks HooksOf() {
    return {CallerOf<StartHook, HookTarget<T, StartUse<T>()>>(),
            RunnerOf<UpdateHook, HookTarget<T, UpdateUse<T>()>>(),
            RunnerOf<LateUpdateHook, HookTarget<T, LateUpdateUse<T>()>>()};
}

// The unqualified class name of a type ("HotfixWindow" for Some::Space::HotfixWindow).
std::string SimpleTypeName(const std::type_info& type);

}  // namespace Detail
}  // namespace Platform::Engine
