/*
 * Keeps at most one curve per property in a flat list that SetCurve fills and the sampling methods
 * walk.
 */
#include "Platform/Sequence/AnimationClip.h"

#include <algorithm>

namespace Platform::Sequence {

void AnimationClip::SetCurve(std::string property, Math::AnimationCurve curve) {
    auto existing =
        std::find_if(curves_.begin(), curves_.end(), [&](const PropertyCurve& c) { return c.property == property; });
    if (existing != curves_.end()) {
        existing->curve = std::move(curve);
    } else {
        curves_.push_back({std::move(property), std::move(curve)});
    }
}

double AnimationClip::Length() const {
    double length = 0.0;
    for (const PropertyCurve& entry : curves_) {
        // A curve without keys has no last key to read; a clip with no keys at all has length 0.
        if (!entry.curve.Keys().empty()) length = std::max<double>(length, entry.curve.Keys().back().time);
    }
    return length;
}

float AnimationClip::Sample(std::string_view property, double time) const {
    for (const PropertyCurve& entry : curves_) {
        if (entry.property == property) return entry.curve.Evaluate(static_cast<float>(time));
    }
    // An unknown property reads as 0, just like a curve that evaluates to 0.
    return 0.0f;
}

// Entries of `pose` that this clip does not animate keep their values.
void AnimationClip::SampleInto(double time, AnimationPose& pose) const {
    for (const PropertyCurve& entry : curves_) pose[entry.property] = entry.curve.Evaluate(static_cast<float>(time));
}

}  // namespace Platform::Sequence
