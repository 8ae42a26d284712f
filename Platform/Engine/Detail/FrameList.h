#pragma once
// Internal: the components that have one per-frame hook (Update or LateUpdate),
// in the order they joined, and the spans of neighbouring entries of one type.
//
// Each entry carries code made for its component's concrete type and compiled
// into the library that defines the type (Detail/HookRunner.h): a span runner,
// which calls the hook directly (no vtable) for each entry of a span (and a
// lighter call for a span of one), and a driver, which walks all the spans
// calling their runners. Run() makes one
// call, to the first span's driver; the driver's calls to runners of types
// from its own library stay inside that library. Measured on the development
// machines, an indirect call from the engine's library into the executable
// costs about 1.5 times one that stays inside a library, so a frame costs one
// such call instead of one per component, however the types are interleaved.
//
// Removing a component nulls its entry in place (runners skip it); the holes
// are compacted at the start of the next Run(). An entry added while Run() is
// under way waits for the next Run().

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Engine {

class Component;

namespace Detail {

class FrameList;

struct HookRunner {
    // Calls the hook of each present entry in [begin, end), all of one type.
    void (*span)(const FrameList& list, std::size_t begin, std::size_t end) = nullptr;
    // Calls the hook of one component: cheaper than a span of one.
    void (*one)(Component& component) = nullptr;
    // Calls the runner of every span, clipped to the first `count` entries.
    void (*drive)(const FrameList& list, std::size_t count) = nullptr;

    explicit operator bool() const { return span != nullptr; }
};

class FrameList {
public:
    struct Span {
        decltype(HookRunner::span) run;
        decltype(HookRunner::one) one;
        std::uint32_t begin;
        std::uint32_t end;
    };

    // slot: the component's member that holds its index here (-1 when absent).
    explicit FrameList(std::ptrdiff_t Component::*slot) : slot_(slot) {}

    // No-ops for a component already in (Add) or not in (Remove) the list.
    void Add(Component& component, HookRunner runner);
    void Remove(Component& component);
    void Run();

    // For runners and drivers. Read entries and spans afresh each time: a hook
    // may add some, which may move the storage.
    Component* At(std::size_t index) const { return components_[index]; }
    std::size_t SpanCount() const { return spans_.size(); }
    Span SpanAt(std::size_t index) const { return spans_[index]; }

private:
    void Compact();
    void AppendToSpans(HookRunner runner, std::size_t index);

    std::ptrdiff_t Component::*slot_;
    // One entry per index in both; apart, so the runners walk a dense array of pointers.
    std::vector<Component*> components_;
    std::vector<HookRunner> runners_;
    std::vector<Span> spans_;
    decltype(HookRunner::drive) drive_ = nullptr;  // the first entry's
    std::size_t holes_ = 0;
};

}  // namespace Detail
}  // namespace Platform::Engine
