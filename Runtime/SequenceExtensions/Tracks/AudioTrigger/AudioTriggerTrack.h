#pragma once
// The track of audio trigger clips; bound to nothing.

#include "Platform/Sequence/TrackAsset.h"
#include "Runtime/SequenceExtensions/Tracks/AudioTrigger/AudioTriggerClip.h"

namespace ZentFrame::Sequence::Logic {

class AudioTriggerTrack : public Platform::Sequence::TrackOf<AudioTriggerClip> {
public:
    using TrackOf::TrackOf;
    Platform::Sequence::TrackColor EditorColor() const override { return {0.98f, 0.75f, 0.02f}; }
};

}  // namespace ZentFrame::Sequence::Logic
