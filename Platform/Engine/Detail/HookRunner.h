#pragma once
// Internal: the per-type code that calls a component hook, instantiated where
// the component type is known (ComponentHooks.h), so it is compiled into the
// library that defines the type. T is the component's concrete type (Hook::Call
// then calls T's override directly) or Component itself (a virtual call).

#include <algorithm>
#include <cstddef>

#include "Platform/Engine/Detail/FrameList.h"

namespace Platform::Engine {

class Component;

namespace Detail {

// Logs the exception being handled as a failure of `hook` on the component.
// Call from inside a catch block only.
void ReportHookException(Component& component, const char* hook);

// An exception from the hook is logged and the frame goes on.
template <class Hook, class T>
void RunHookOnce(Component& component) {
    try {
        Hook::Call(static_cast<T&>(component));
    } catch (...) {
        ReportHookException(component, Hook::name);
    }
}

template <class Hook, class T>
void RunHookSpan(const FrameList& list, std::size_t index, std::size_t end) {
    for (; index < end; ++index) {
        if (Component* component = list.At(index)) RunHookOnce<Hook, T>(*component);
    }
}

// The same for every type; made per type only so that a copy sits in each
// library next to that library's span runners (see FrameList.h).
template <class Hook, class T>
void DriveHookSpans(const FrameList& list, std::size_t count) {
    const std::size_t spans = list.SpanCount();  // spans added meanwhile wait for the next frame
    for (std::size_t i = 0; i < spans; ++i) {
        const FrameList::Span span = list.SpanAt(i);
        const std::size_t end = std::min<std::size_t>(span.end, count);
        if (end == span.begin + 1u) {
            if (Component* component = list.At(span.begin)) span.one(*component);
        } else {
            span.run(list, span.begin, end);
        }
    }
}

template <class Hook, class T>
constexpr HookRunner HookRunnerFor() {
    return {&RunHookSpan<Hook, T>, &RunHookOnce<Hook, T>, &DriveHookSpans<Hook, T>};
}

// For a hook that runs once per component (Start); the caller guards it.
template <class Hook, class T>
void CallHook(Component& component) {
    Hook::Call(static_cast<T&>(component));
}

}  // namespace Detail
}  // namespace Platform::Engine
