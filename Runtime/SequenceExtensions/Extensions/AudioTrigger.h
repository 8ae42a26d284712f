#pragma once
// AudioTrigger: the audio trigger set of one AdditionalDirector: gives the
// resolved source the record's clip and tells it to play.

#include "Runtime/SequenceExtensions/Extensions/AudioTriggerData.h"
#include "Runtime/SequenceExtensions/Extensions/TriggerSet.h"
#include "Runtime/SequenceExtensions/Tracks/AudioTrigger/AudioTriggerClip.h"
#include "Runtime/SequenceExtensions/Tracks/AudioTrigger/AudioTriggerTrack.h"

namespace ZentFrame::Sequence::Extensions {

class AudioTrigger : public TriggerSet<AudioTriggerData, Logic::AudioTriggerClip, Logic::AudioTriggerTrack> {
protected:
    void Fire(Platform::Sequence::SequenceDirector& director, const AudioTriggerData& record) override;
};

}  // namespace ZentFrame::Sequence::Extensions
