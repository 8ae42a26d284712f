#include "Runtime/SequenceExtensions/Tracks/RgbDispersionPost/RgbDispersionPostMixerBehaviour.h"

#include "Runtime/SequenceExtensions/Tracks/RgbDispersionPost/RgbDispersionPostBehaviour.h"

namespace ZentFrame::Sequence::EffectPost {

bool RgbDispersionPostMixerBehaviour::Blend(const Platform::Sequence::NodeHandle& node,
                                            Rendering::EffectPost::RgbDispersionPost& post) {
    float direction = 0.0f;
    float intensity = 0.0f;
    float totalWeight = 0.0f;
    const int inputs = node.InputCount();
    for (int i = 0; i < inputs; ++i) {
        const float weight = node.GetInputWeight(i);
        const auto* clip = InputParameters<RgbDispersionPostBehaviour>(node, i);
        if (!clip) continue;
        direction += clip->direction * weight;
        intensity += clip->intensity * weight;
        totalWeight += weight;
    }
    if (totalWeight == 0.0f) return false;
    const auto* last = InputParameters<RgbDispersionPostBehaviour>(node, inputs - 1);
    if (last) post.maskTex = last->maskTex;
    post.direction = direction;
    post.intensity = intensity;
    if (last) post.orderOffset = last->orderOffset;
    return true;
}

}  // namespace ZentFrame::Sequence::EffectPost
