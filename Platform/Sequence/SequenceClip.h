#pragma once
// SequenceClip: one clip on a track: its asset, display name, place on the
// sequence's time line and ease ramps. A clip is active from its start up to
// (not including) its end, and at its end when that is the end of the whole
// sequence (a sequence held at its end still shows its last clips).

#include <memory>
#include <string>

namespace Platform::Sequence {

class ClipAsset;

struct SequenceClip {
    std::shared_ptr<ClipAsset> asset;  // may be missing
    std::string displayName;
    double start = 0.0;
    double duration = 0.0;
    double easeInDuration = 0.0;   // only for assets that can blend
    double easeOutDuration = 0.0;
    double clipIn = 0.0;           // local time at the clip's start

    double End() const { return start + duration; }
    bool IsActiveAt(double time, double sequenceDuration) const;
    // 0 while inactive; inside, the ease ramps (linear) of a blending asset, else 1.
    float WeightAt(double time, double sequenceDuration) const;
    double LocalTimeAt(double time) const;
};

}  // namespace Platform::Sequence
