#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostMixerBehaviour.h"

#include "Runtime/SequenceExtensions/Tracks/BlendedInteger.h"
#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostBehaviour.h"

namespace ZentFrame::Sequence::EffectPost {

bool RadialBlurPostMixerBehaviour::Blend(const Platform::Sequence::NodeHandle& node,
                                         Rendering::EffectPost::RadialBlurPost& post) {
    Platform::Math::Vector2 center{0.0f, 0.0f};
    float iterations = 0.0f;
    float intensity = 0.0f;
    float disappeared = 0.0f;
    float totalWeight = 0.0f;
    const int inputs = node.InputCount();
    for (int i = 0; i < inputs; ++i) {
        const float weight = node.GetInputWeight(i);
        const auto* clip = InputParameters<RadialBlurPostBehaviour>(node, i);
        if (!clip) continue;
        center += clip->center * weight;
        iterations += weight * static_cast<float>(clip->iterations);
        intensity += clip->intensity * weight;
        disappeared += clip->disappeared * weight;
        totalWeight += weight;
    }
    if (totalWeight == 0.0f) return false;
    post.center = center;
    post.iterations = RoundHalfToEven(iterations);
    post.intensity = intensity;
    post.disappeared = disappeared;
    if (const auto* last = InputParameters<RadialBlurPostBehaviour>(node, inputs - 1)) post.orderOffset = last->orderOffset;
    return true;
}

}  // namespace ZentFrame::Sequence::EffectPost
