#pragma once
// Internal: the components that have one per-frame hook (Update or LateUpdate),
// in the order they joined, and the runs of neighbouring entries of one type.
//
// Each entry carries a runner made for its component's concrete type and
// compiled into the library that defines the type (Detail/HookRunner.h). Run()
// calls one runner per run of entries of one type; the runner calls the hook
// directly (no vtable) for each entry of its run. Pools, spawners and scene
// files make components of one type together, so a frame costs one call across
// the library boundary per run instead of one per component (measured on the
// development machines, an indirect call from the engine's library into the
// executable costs about 1.5 times one that stays inside a library).
//
// Removing a component nulls its entry in place (runners skip it); the holes
// are compacted at the start of the next Run(). An entry added while Run() is
// under way waits for the next Run().

#include <cstddef>
#include <vector>

namespace Platform::Engine {

class Component;

namespace Detail {

class FrameList;

// Calls the hook of each present entry in [begin, end), all of the runner's type.
using HookRunner = void (*)(const FrameList& list, std::size_t begin, std::size_t end);

class FrameList {
public:
    // slot: the component's member that holds its index here (-1 when absent).
    explicit FrameList(std::ptrdiff_t Component::*slot) : slot_(slot) {}

    // No-ops for a component already in (Add) or not in (Remove) the list.
    void Add(Component& component, HookRunner run);
    void Remove(Component& component);
    void Run();

    // For runners: the component of an entry, nullptr once removed. Read it
    // afresh for every entry: a hook may add entries, which may move the storage.
    Component* At(std::size_t index) const { return components_[index]; }

private:
    struct Span {
        HookRunner run;
        std::size_t begin;
        std::size_t end;
    };

    void Compact();
    void AppendToSpans(HookRunner run, std::size_t index);

    std::ptrdiff_t Component::*slot_;
    // One entry per index in both; apart, so the runners walk a dense array of pointers.
    std::vector<Component*> components_;
    std::vector<HookRunner> runs_;
    std::vector<Span> spans_;
    std::size_t holes_ = 0;
};

}  // namespace Detail
}  // namespace Platform::Engine
