#pragma once
// AnimationClip: named properties animated over time by keyframes, sampled
// with linear interpolation and held at the first and last keys.

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Sequence/AnimationPose.h"

namespace Platform::Sequence {

class AnimationClip {
public:
    struct Key {
        double time = 0.0;
        float value = 0.0f;
    };

    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // Keys in any order; std::invalid_argument for none or a time that is not finite.
    void SetCurve(std::string property, std::vector<Key> keys);
    // The time of the last key of any property.
    double Length() const;
    float Sample(std::string_view property, double time) const;
    // Writes every animated property at `time` into `pose`.
    void SampleInto(double time, AnimationPose& pose) const;

private:
    struct Curve {
        std::string property;
        std::vector<Key> keys;
    };
    static float Evaluate(const std::vector<Key>& keys, double time);

    std::string name_;
    std::vector<Curve> curves_;
};

}  // namespace Platform::Sequence
