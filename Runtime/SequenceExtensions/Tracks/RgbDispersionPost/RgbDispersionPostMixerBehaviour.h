#pragma once
// Blends the dispersion clips into the RgbDispersionPost of the main camera:
// direction and intensity are the weighted sums of the clips'; the mask and
// orderOffset are the last clip's, whatever its weight. See EffectPostMixer.

#include "Runtime/Rendering/EffectPost/RgbDispersionPost.h"
#include "Runtime/SequenceExtensions/Tracks/EffectPostMixer.h"

namespace ZentFrame::Sequence::EffectPost {

class RgbDispersionPostMixerBehaviour : public EffectPostMixer<Rendering::EffectPost::RgbDispersionPost> {
protected:
    bool Blend(const Platform::Sequence::NodeHandle& node, Rendering::EffectPost::RgbDispersionPost& post) override;
};

}  // namespace ZentFrame::Sequence::EffectPost
