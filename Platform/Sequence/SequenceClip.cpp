/*
 * Works out, for a moment on the sequence's time line, whether a clip is active, how strongly it
 * counts and which local time it shows.
 */
#include "Platform/Sequence/SequenceClip.h"

#include <algorithm>

#include "Platform/Sequence/ClipAsset.h"

namespace Platform::Sequence {

bool SequenceClip::IsActiveAt(double time, double sequenceDuration) const {
    if (time < start) return false;
    if (time < End()) return true;
    return time == End() && End() >= sequenceDuration;
}

float SequenceClip::WeightAt(double time, double sequenceDuration) const {
    if (!IsActiveAt(time, sequenceDuration)) return 0.0f;
    if (!asset || !HasCapability(asset->Capabilities(), ClipCapabilities::Blending)) return 1.0f;
    double weight = 1.0;
    if (easeInDuration > 0.0) weight = std::min(weight, (time - start) / easeInDuration);
    // With start 2, duration 4 and both eases 1, time 2.25 gives 0.25 and time 5.5 gives 0.5.
    // Where ramps overlap the lower wins; a zero ease is skipped, as it would be a divisor.
    if (easeOutDuration > 0.0) weight = std::min(weight, (End() - time) / easeOutDuration);
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

double SequenceClip::LocalTimeAt(double time) const { return clipIn + std::max(0.0, time - start); }

}  // namespace Platform::Sequence
