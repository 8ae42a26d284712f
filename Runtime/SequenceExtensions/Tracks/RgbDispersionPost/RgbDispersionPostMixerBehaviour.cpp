/*
 * Accumulates direction and intensity over the weighted inputs, then writes them to the component
 * with the last clip's mask and order; a zero total weight returns false and changes nothing.
 */
#include "Runtime/SequenceExtensions/Tracks/RgbDispersionPost/RgbDispersionPostMixerBehaviour.h"

#include "Runtime/SequenceExtensions/Tracks/RgbDispersionPost/RgbDispersionPostBehaviour.h"
#include "Runtime/SequenceExtensions/Tracks/WeightedInputs.h"

namespace ZentFrame::Sequence::EffectPost {

bool RgbDispersionPostMixerBehaviour::Blend(const Platform::Sequence::NodeHandle& node,
                                            Rendering::EffectPost::RgbDispersionPost& post) {
    float direction = 0.0f;
    float intensity = 0.0f;
    const float totalWeight =
        AddWeightedInputs<RgbDispersionPostBehaviour>(node, [&](const RgbDispersionPostBehaviour& clip, float weight) {
            direction += clip.direction * weight;
            // A lone clip of intensity 0.1 at weight 0.5 yields 0.05, so the effect fades with the
            // clip's weight.
            intensity += clip.intensity * weight;
        });
    if (totalWeight == 0.0f) return false;
    // Null when the last input is empty or of another kind; the mask and orderOffset then stay as
    // they were.
    const auto* last = InputParameters<RgbDispersionPostBehaviour>(node, node.InputCount() - 1);
    if (last) post.maskTex = last->maskTex;
    post.direction = direction;
    post.intensity = intensity;
    if (last) post.orderOffset = last->orderOffset;
    return true;
}

}  // namespace ZentFrame::Sequence::EffectPost
