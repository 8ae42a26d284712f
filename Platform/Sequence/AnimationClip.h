#pragma once
// AnimationClip: named properties animated over time, each by a curve (held
// at its first and last keys outside them).

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Math/AnimationCurve.h"
#include "Platform/Sequence/AnimationPose.h"

namespace Platform::Sequence {

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Replaces the property's curve if it has one.
    void SetCurve(std::string property, Math::AnimationCurve curve);
    // The time of the last key of any property.
    double Length() const;
    float Sample(std::string_view property, double time) const;
    // Writes every animated property at `time` into `pose`.
    void SampleInto(double time, AnimationPose& pose) const;

private:
    struct PropertyCurve {
        std::string property;
        Math::AnimationCurve curve;
    };

    std::string name_;
    std::vector<PropertyCurve> curves_;
};

}  // namespace Platform::Sequence
