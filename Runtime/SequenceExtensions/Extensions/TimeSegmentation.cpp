/*
 * Builds a table of segments by name from a track's clips and answers lookups in it.
 * SetupTimeSegmentData has to fill the table before Enter or the getters can find a name.
 */
#include "Runtime/SequenceExtensions/Extensions/TimeSegmentation.h"

#include <stdexcept>

#include "Platform/Sequence/SequenceClip.h"
#include "Runtime/SequenceExtensions/Extensions/NamedLookup.h"
#include "Runtime/SequenceExtensions/Tracks/TimeSegmentation/TimeSegmentationClip.h"
#include "Runtime/SequenceExtensions/Tracks/TimeSegmentation/TimeSegmentationTrack.h"

namespace ZentFrame::Sequence::Extensions {

void TimeSegmentation::SetupTimeSegmentData(const Logic::TimeSegmentationTrack* track) {
    if (!track) return;
    _segments.clear();
    for (const Platform::Sequence::SequenceClip& clip : track->Clips()) {
        auto* asset = dynamic_cast<const Logic::TimeSegmentationClip*>(clip.asset.get());
        if (!asset) return;
        TimeSegment segment = asset->segment;
        segment.name = clip.displayName;
        segment.start = clip.start;
        segment.end = clip.End();
        if (!_segments.emplace(clip.displayName, segment).second) {
            throw std::invalid_argument("a segment named \"" + clip.displayName + "\" has already been added");
        }
        // With several clips marked first, the last in track order wins; with none marked, the
        // first segment of an earlier load stays.
        if (segment.isFirst) _firstSegment = segment;
    }
}

// GetSegment throws before the assignment, so a failed Enter leaves the current segment as it was.
void TimeSegmentation::Enter(const std::optional<std::string>& segment) { _currentSegment = GetSegment(segment); }

TimeSegment TimeSegmentation::GetSegment(const std::optional<std::string>& segment) const {
    return FindOrThrow(_segments, RequireName(segment, "segment"), "segment");
}

float TimeSegmentation::GetSegmentDuration(const std::optional<std::string>& segment) const {
    const TimeSegment found = GetSegment(segment);
    // Subtracted in double and narrowed last: a segment from 2.5 to 4.0 gives 1.5.
    return static_cast<float>(found.end - found.start);
}

bool TimeSegmentation::CheckSegment(const std::optional<std::string>& segment) const {
    // Unlike GetSegment, a name the table lacks is a plain false here.
    return _segments.contains(RequireName(segment, "segment"));
}

}  // namespace ZentFrame::Sequence::Extensions
