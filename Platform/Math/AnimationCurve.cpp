/*
 * Keeps keys sorted by time and samples the curve between them. Keys enter through AddKey, which
 * the constructors and, through them, the factories use, so times are finite, distinct and
 * increasing. Evaluate depends on that order for its binary search, and HermiteSegment on the
 * distinct times for a span above zero.
 */
#include "Platform/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform::Math {
namespace {

float HermiteSegment(const Keyframe& from, const Keyframe& to, float time) {
    // An infinite slope makes a step: the earlier value holds until the next key. The formula
    // below would give infinity or NaN.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time, so they are scaled by `span`. For Linear(0, 1, 2, 0) at 0.5, s
    // is 0.25 and the sum is 0.84375 - 0.140625 + 0 + 0.046875 = 0.75.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would make the slope below divide by zero.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueEnd, 0.0f, 0.0f}};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueEnd, 0.0f, 0.0f}};
    return AnimationCurve{Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails both comparisons below, and the search would then end past the last key.
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than `time`. The clamps above ensure it is neither the first key
    // nor the end, so `next - 1` is valid.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    return HermiteSegment(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // NaN has no place in the order, and an infinite time would spoil the span.
    if (!std::isfinite(key.time)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index >= keys_.size()) throw std::out_of_range("AnimationCurve::RemoveKey: no key at that index");
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace Platform::Math
