#pragma once
// The track of event trigger clips; bound to nothing.

#include "Platform/Sequence/TrackAsset.h"
#include "Runtime/SequenceExtensions/Tracks/EventTrigger/EventTriggerClip.h"

namespace ZentFrame::Sequence::Logic {

class EventTriggerTrack : public Platform::Sequence::TrackOf<EventTriggerClip> {
public:
    using TrackOf::TrackOf;
    Platform::Sequence::TrackColor EditorColor() const override { return {0.0f, 0.0f, 0.0f}; }
};

}  // namespace ZentFrame::Sequence::Logic
