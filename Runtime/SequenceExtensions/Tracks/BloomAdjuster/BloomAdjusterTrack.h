/*
 * Joins the bloom clips to their mixer through MixerTrack and limits the binding to volumes, the
 * one kind of object the mixer's ProcessFrame acts on.
 */
#pragma once
// Animates the bloom tint of the post-processing volume it is bound to.

#include "Platform/Render/Volume.h"
#include "Runtime/SequenceExtensions/Tracks/BloomAdjuster/BloomAdjusterClip.h"
#include "Runtime/SequenceExtensions/Tracks/BloomAdjuster/BloomAdjusterMixerBehaviour.h"
#include "Runtime/SequenceExtensions/Tracks/MixerTrack.h"

namespace ZentFrame::Sequence::Volumes {

class BloomAdjusterTrack : public MixerTrack<BloomAdjusterClip, BloomAdjusterMixerBehaviour> {
public:
    using MixerTrack::MixerTrack;
    // The same dynamic_cast as in the mixer, so whatever is accepted here is also found there.
    bool AcceptsBinding(const Platform::Engine::Object& object) const override {
        return dynamic_cast<const Platform::Render::Volume*>(&object) != nullptr;
    }
    Platform::Sequence::TrackColor EditorColor() const override { return {1.0f, 0.5f, 0.0f}; }
};

}  // namespace ZentFrame::Sequence::Volumes
