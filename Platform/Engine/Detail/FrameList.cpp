#include "Platform/Engine/Detail/FrameList.h"

#include "Platform/Engine/Component.h"

namespace Platform::Engine::Detail {

void FrameList::Add(Component& component, HookRunner runner) {
    if (component.*slot_ >= 0) return;
    const std::size_t index = components_.size();
    component.*slot_ = static_cast<std::ptrdiff_t>(index);
    components_.push_back(&component);
    runners_.push_back(runner);
    AppendToSpans(runner, index);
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
    if (!spans_.empty()) drive_(*this, components_.size());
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
        runners_[kept] = runners_[i];
        AppendToSpans(runners_[kept], kept);
        ++kept;
    }
    components_.resize(kept);
    runners_.resize(kept);
    holes_ = 0;
}

void FrameList::AppendToSpans(HookRunner runner, std::size_t index) {
    if (spans_.empty()) drive_ = runner.drive;
    const auto at = static_cast<std::uint32_t>(index);
    if (!spans_.empty() && spans_.back().run == runner.span) {
        ++spans_.back().end;
    } else {
        spans_.push_back({runner.span, runner.one, at, at + 1});
    }
}

}  // namespace Platform::Engine::Detail
