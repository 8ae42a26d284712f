#include "Platform/Sequence/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform::Sequence {

void AnimationClip::SetCurve(std::string property, std::vector<Key> keys) {
    if (keys.empty()) throw std::invalid_argument("an animation curve needs at least one key");
    for (const Key& key : keys) {
        if (!std::isfinite(key.time)) throw std::invalid_argument("an animation key's time must be finite");
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    auto existing = std::find_if(curves_.begin(), curves_.end(), [&](const Curve& c) { return c.property == property; });
    if (existing != curves_.end()) {
        existing->keys = std::move(keys);
    } else {
        curves_.push_back({std::move(property), std::move(keys)});
    }
}

double AnimationClip::Length() const {
    double length = 0.0;
    for (const Curve& curve : curves_) length = std::max(length, curve.keys.back().time);
    return length;
}

float AnimationClip::Evaluate(const std::vector<Key>& keys, double time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    const double span = b.time - a.time;
    const double fraction = span > 0.0 ? (time - a.time) / span : 1.0;
    return static_cast<float>(a.value + (b.value - a.value) * fraction);
}

float AnimationClip::Sample(std::string_view property, double time) const {
    for (const Curve& curve : curves_) {
        if (curve.property == property) return Evaluate(curve.keys, time);
    }
    return 0.0f;
}

void AnimationClip::SampleInto(double time, AnimationPose& pose) const {
    for (const Curve& curve : curves_) pose[curve.property] = Evaluate(curve.keys, time);
}

}  // namespace Platform::Sequence
