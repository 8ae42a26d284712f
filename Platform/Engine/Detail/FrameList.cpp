#include "Platform/Engine/Detail/FrameList.h"

#include <algorithm>

#include "Platform/Engine/Component.h"

namespace Platform::Engine::Detail {

void FrameList::Add(Component& component, HookRunner run) {
    if (component.*slot_ >= 0) return;
    const std::size_t index = components_.size();
    component.*slot_ = static_cast<std::ptrdiff_t>(index);
    components_.push_back(&component);
    runs_.push_back(run);
    AppendToSpans(run, index);
}

void FrameList::Remove(Component& component) {
    const std::ptrdiff_t index = component.*slot_;
    if (index < 0) return;
    components_[static_cast<std::size_t>(index)] = nullptr;
    component.*slot_ = -1;
    ++holes_;
}

void FrameList::Run() {
    Compact();
    const std::size_t count = components_.size();
    const std::size_t spanCount = spans_.size();
    for (std::size_t i = 0; i < spanCount; ++i) {
        // A copy, clipped to the entries present at the start: hooks may add
        // entries, which extend the last span or add new ones.
        const Span span = spans_[i];
        span.run(*this, span.begin, std::min(span.end, count));
    }
}

void FrameList::Compact() {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    spans_.clear();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (!component) continue;
        component->*slot_ = static_cast<std::ptrdiff_t>(kept);
        components_[kept] = component;
        runs_[kept] = runs_[i];
        AppendToSpans(runs_[kept], kept);
        ++kept;
    }
    components_.resize(kept);
    runs_.resize(kept);
    holes_ = 0;
}

void FrameList::AppendToSpans(HookRunner run, std::size_t index) {
    if (!spans_.empty() && spans_.back().run == run) {
        ++spans_.back().end;
    } else {
        spans_.push_back({run, index, index + 1});
    }
}

}  // namespace Platform::Engine::Detail
