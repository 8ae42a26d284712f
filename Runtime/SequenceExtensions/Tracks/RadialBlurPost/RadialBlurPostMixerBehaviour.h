#pragma once
// Blends the radial-blur clips into the RadialBlurPost of the main camera:
// every parameter is the weighted sum of the clips' (not normalised, the
// centre included); iterations are rounded half to even; orderOffset is the
// last clip's, whatever its weight. See EffectPostMixer for the rest.

#include "Runtime/Rendering/EffectPost/RadialBlurPost.h"
#include "Runtime/SequenceExtensions/Tracks/EffectPostMixer.h"

namespace ZentFrame::Sequence::EffectPost {

class RadialBlurPostMixerBehaviour : public EffectPostMixer<Rendering::EffectPost::RadialBlurPost> {
protected:
    bool Blend(const Platform::Sequence::NodeHandle& node, Rendering::EffectPost::RadialBlurPost& post) override;
};

}  // namespace ZentFrame::Sequence::EffectPost
