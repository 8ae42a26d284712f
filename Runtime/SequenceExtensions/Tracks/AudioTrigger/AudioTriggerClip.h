#pragma once
// A audio trigger on a trigger track: one record, dropped at load until the
// author names its segment.

#include "Runtime/SequenceExtensions/Extensions/AudioTriggerData.h"
#include "Runtime/SequenceExtensions/Tracks/DataOnlyClip.h"

namespace ZentFrame::Sequence::Logic {

class AudioTriggerClip : public DataOnlyClip {
public:
    Extensions::AudioTriggerData trigger;
};

}  // namespace ZentFrame::Sequence::Logic
