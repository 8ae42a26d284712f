#pragma once
// Animates the colour dispersion of the main camera; bound to nothing.

#include "Runtime/SequenceExtensions/Tracks/MixerTrack.h"
#include "Runtime/SequenceExtensions/Tracks/RgbDispersionPost/RgbDispersionPostClip.h"
#include "Runtime/SequenceExtensions/Tracks/RgbDispersionPost/RgbDispersionPostMixerBehaviour.h"

namespace ZentFrame::Sequence::EffectPost {

class RgbDispersionPostTrack : public MixerTrack<RgbDispersionPostClip, RgbDispersionPostMixerBehaviour> {
public:
    using MixerTrack::MixerTrack;
    Platform::Sequence::TrackColor EditorColor() const override { return {1.0f, 1.0f, 1.0f}; }
};

}  // namespace ZentFrame::Sequence::EffectPost
