#pragma once

#include <cstdint>

namespace ZentFrame::Sequence::Extensions {

// What happens when the sequence time reaches the end of the current segment.
enum class TimeSegmentMode : std::int32_t {
    Null = 0,  // no segment (the empty record); a current segment in this mode is inert
    None = 1,  // hold: the time stays at the end and the director pauses
    Loop = 2,  // back to the segment's start, its triggers re-armed
    Jump = 3,  // the segment named by `next` plays, with a cross-fade
};

}  // namespace ZentFrame::Sequence::Extensions
