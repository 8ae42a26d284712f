#pragma once
// Which per-frame hooks a component type overrides. The frame loop keeps flat
// lists of the components that need Start, Update and LateUpdate, so a component
// that does not override a hook costs nothing in that phase. Worked out at
// compile time from the concrete type (AddComponent<T>, RegisterComponent<T>).

#include <concepts>
#include <string>
#include <typeinfo>

namespace Platform::Engine {

class Component;

struct ComponentHooks {
    bool start = true;
    bool update = true;
    bool lateUpdate = true;

    bool AnyFrameHook() const { return start || update || lateUpdate; }
    static constexpr ComponentHooks All() { return {}; }
};

namespace Detail {

// A hook is overridden unless &T::Hook still names Component's own member. A
// non-public override makes the expression ill-formed, which also means "overridden".
template <class T>
concept InheritsStart = requires {
    { &T::Start } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};

template <class T>
constexpr ComponentHooks HooksOf() {
    return {!InheritsStart<T>, !InheritsUpdate<T>, !InheritsLateUpdate<T>};
}

// The unqualified class name of a type ("HotfixWindow" for Some::Space::HotfixWindow).
std::string SimpleTypeName(const std::type_info& type);

}  // namespace Detail
}  // namespace Platform::Engine
