#pragma once
// AnimationCurve: a value over time made of keys joined by cubic Hermite
// segments (each key's out-slope and the next key's in-slope). Outside the
// keys the curve is clamped: before the first key it gives the first value,
// after the last the last value. An empty curve gives 0.
//
//   auto fade = AnimationCurve::Linear(0, 1, 2, 0);   // 1 at t=0 down to 0 at t=2
//   float v = fade.Evaluate(0.5f);                     // 0.75
//
// A plain value (copy it freely); assets hold it by shared_ptr like any other.

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "Platform/Math/Keyframe.h"

namespace Platform::Math {

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; a later key with the time of an earlier one is dropped.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd). Equal
    // times give one key holding valueEnd.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat slopes at both ends: a smooth ease in and out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index; -1 (nothing added)
    // when a key already sits at that time.
    int AddKey(const Keyframe& key);
    void RemoveKey(std::size_t index);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;  // strictly increasing times
};

}  // namespace Platform::Math
