#pragma once
// TimeSegmentation: the segment table of one AdditionalDirector, loaded from
// the segment track of its sequence. Names compare exactly. The current and
// the first segment are copies, kept when the table is loaded again.

#include <map>
#include <optional>
#include <string>

#include "Runtime/SequenceExtensions/Extensions/TimeSegment.h"

namespace ZentFrame::Sequence::Logic {
class TimeSegmentationTrack;
}

namespace ZentFrame::Sequence::Extensions {

class TimeSegmentation {
public:
    // No track: the table keeps what it held. Otherwise it is rebuilt from the
    // track's clips in order, stopping quietly at a clip whose asset is missing
    // or of another kind; a second clip with one display name is an error
    // (std::invalid_argument), the segments before it stay.
    void SetupTimeSegmentData(const Logic::TimeSegmentationTrack* track);

    // The named segment becomes current; std::out_of_range when the table lacks it.
    void Enter(const std::optional<std::string>& segment);
    TimeSegment GetCurrentSegment() const { return _currentSegment; }
    TimeSegment GetFirstSegment() const { return _firstSegment; }
    // std::out_of_range when the table lacks it, std::invalid_argument when absent.
    TimeSegment GetSegment(const std::optional<std::string>& segment) const;
    float GetSegmentDuration(const std::optional<std::string>& segment) const;
    // std::invalid_argument for an absent name.
    bool CheckSegment(const std::optional<std::string>& segment) const;

private:
    std::map<std::string, TimeSegment> _segments;
    TimeSegment _currentSegment;
    TimeSegment _firstSegment;
};

}  // namespace ZentFrame::Sequence::Extensions
