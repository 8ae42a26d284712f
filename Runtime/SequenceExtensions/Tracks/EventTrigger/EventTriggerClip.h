#pragma once
// A event trigger on a trigger track: one record, dropped at load until the
// author names its segment.

#include "Runtime/SequenceExtensions/Extensions/EventTriggerData.h"
#include "Runtime/SequenceExtensions/Tracks/DataOnlyClip.h"

namespace ZentFrame::Sequence::Logic {

class EventTriggerClip : public DataOnlyClip {
public:
    Extensions::EventTriggerData trigger;
};

}  // namespace ZentFrame::Sequence::Logic
