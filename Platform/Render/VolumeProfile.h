#pragma once
// A set of post-processing components, at most one of each kind. A plain
// asset shared by shared_ptr between volumes.

#include <memory>
#include <vector>

#include "Platform/Render/VolumeComponent.h"

namespace Platform::Render {

class VolumeProfile {
public:
    // The component of kind T, or nullptr.
    template <class T>
    T* TryGet() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    bool Has() const {
        return TryGet<T>() != nullptr;
    }
    // Adds a T (its parameters overridden or not); the existing one when there is one.
    template <class T>
    T& Add(bool overrides = false) {
        if (T* existing = TryGet<T>()) return *existing;
        auto component = std::make_shared<T>();
        if (overrides) OverrideAll(*component);
        T& added = *component;
        components_.push_back(std::move(component));
        return added;
    }
    template <class T>
    void Remove() {
        std::erase_if(components_, [](const auto& c) { return dynamic_cast<T*>(c.get()) != nullptr; });
    }
    // Weak form, so a holder can tell when the component was removed.
    template <class T>
    std::weak_ptr<T> WeakGet() const {
        for (const auto& component : components_) {
            if (auto match = std::dynamic_pointer_cast<T>(component)) return match;
        }
        return {};
    }

private:
    static void OverrideAll(VolumeComponent& component) {
        if (auto* bloom = dynamic_cast<Bloom*>(&component)) {
            bloom->threshold.overrideState = bloom->intensity.overrideState = bloom->scatter.overrideState =
                bloom->tint.overrideState = true;
        }
    }

    std::vector<std::shared_ptr<VolumeComponent>> components_;
};

}  // namespace Platform::Render
