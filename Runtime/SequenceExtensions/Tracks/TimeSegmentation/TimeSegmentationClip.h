#pragma once
// A segment of a segmented sequence: the authored mode, next segment and first
// mark; its name and times come from the clip on the track.

#include "Runtime/SequenceExtensions/Extensions/TimeSegment.h"
#include "Runtime/SequenceExtensions/Tracks/DataOnlyClip.h"

namespace ZentFrame::Sequence::Logic {

class TimeSegmentationClip : public DataOnlyClip {
public:
    Extensions::TimeSegment segment;
};

}  // namespace ZentFrame::Sequence::Logic
