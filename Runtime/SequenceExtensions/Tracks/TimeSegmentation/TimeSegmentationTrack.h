#pragma once
// The track of segment clips; bound to nothing.

#include "Platform/Sequence/TrackAsset.h"
#include "Runtime/SequenceExtensions/Tracks/TimeSegmentation/TimeSegmentationClip.h"

namespace ZentFrame::Sequence::Logic {

class TimeSegmentationTrack : public Platform::Sequence::TrackOf<TimeSegmentationClip> {
public:
    using TrackOf::TrackOf;
    Platform::Sequence::TrackColor EditorColor() const override { return {1.0f, 0.7f, 0.9f}; }
};

}  // namespace ZentFrame::Sequence::Logic
