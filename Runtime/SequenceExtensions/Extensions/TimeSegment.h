#pragma once
// TimeSegment: one named stretch of a sequence's time line and what happens
// at its end. Copied by value everywhere. The empty record (no name, mode
// Null, zero times, not first) stands for "no segment". `name`, `start` and
// `end` come from the segment clip when the table is loaded; `mode`, `next` and
// `isFirst` are authored.

#include <optional>
#include <string>

#include "Runtime/SequenceExtensions/Extensions/TimeSegmentMode.h"

namespace ZentFrame::Sequence::Extensions {

struct TimeSegment {
    std::optional<std::string> name;
    TimeSegmentMode mode = TimeSegmentMode::Null;
    std::optional<std::string> next;
    double start = 0.0;
    double end = 0.0;
    bool isFirst = false;

    bool operator==(const TimeSegment&) const = default;
};

}  // namespace ZentFrame::Sequence::Extensions
