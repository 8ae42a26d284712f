#pragma once
// Keyframe: one key of an AnimationCurve: a time, a value and the slopes
// (value per second) with which the curve enters and leaves it. An infinite
// slope makes the segment on that side a step (the curve holds the earlier
// key's value until the next key).

namespace Platform::Math {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

}  // namespace Platform::Math
