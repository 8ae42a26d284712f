#pragma once
// Internal: the per-type code that calls a component hook, instantiated where
// the component type is known (ComponentHooks.h), so it is compiled into the
// library that defines the type. T is the component's concrete type (Hook::Call
// then calls T's override directly) or Component itself (a virtual call).

#include <cstddef>

#include "Platform/Engine/Detail/FrameList.h"

namespace Platform::Engine {

class Component;

namespace Detail {

// Logs the exception being handled as a failure of `hook` on the component.
// Call from inside a catch block only.
void ReportHookException(Component& component, const char* hook);

// A HookRunner: an exception from one component's hook is logged and the run goes on.
template <class Hook, class T>
void RunHook(const FrameList& list, std::size_t index, std::size_t end) {
    for (; index < end; ++index) {
        if (Component* component = list.At(index)) {
            try {
                Hook::Call(static_cast<T&>(*component));
            } catch (...) {
                ReportHookException(*component, Hook::name);
            }
        }
    }
}

// For a hook that runs once per component (Start); the caller guards it.
template <class Hook, class T>
void CallHook(Component& component) {
    Hook::Call(static_cast<T&>(component));
}

}  // namespace Detail
}  // namespace Platform::Engine
