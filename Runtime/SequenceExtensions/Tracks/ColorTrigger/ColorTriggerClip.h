#pragma once
// A color trigger on a trigger track: one record, dropped at load until the
// author names its segment.

#include "Runtime/SequenceExtensions/Extensions/ColorTriggerData.h"
#include "Runtime/SequenceExtensions/Tracks/DataOnlyClip.h"

namespace ZentFrame::Sequence::Logic {

class ColorTriggerClip : public DataOnlyClip {
public:
    Extensions::ColorTriggerData trigger;
};

}  // namespace ZentFrame::Sequence::Logic
