#pragma once
// Animates the radial blur of the main camera; bound to nothing.

#include "Runtime/SequenceExtensions/Tracks/MixerTrack.h"
#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostClip.h"
#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostMixerBehaviour.h"

namespace ZentFrame::Sequence::EffectPost {

class RadialBlurPostTrack : public MixerTrack<RadialBlurPostClip, RadialBlurPostMixerBehaviour> {
public:
    using MixerTrack::MixerTrack;
    Platform::Sequence::TrackColor EditorColor() const override { return {0.5f, 0.5f, 0.5f}; }
};

}  // namespace ZentFrame::Sequence::EffectPost
