/*
 * Sums the clips' parameters by input weight in one pass, then writes them to the component only
 * if the total weight is not zero, so a false return leaves it untouched.
 */
#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostMixerBehaviour.h"

#include "Runtime/SequenceExtensions/Tracks/BlendedInteger.h"
#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostBehaviour.h"
#include "Runtime/SequenceExtensions/Tracks/WeightedInputs.h"

namespace ZentFrame::Sequence::EffectPost {

bool RadialBlurPostMixerBehaviour::Blend(const Platform::Sequence::NodeHandle& node,
                                         Rendering::EffectPost::RadialBlurPost& post) {
    Platform::Math::Vector2 center{0.0f, 0.0f};
    float iterations = 0.0f;
    float intensity = 0.0f;
    float disappeared = 0.0f;
    const float totalWeight =
        AddWeightedInputs<RadialBlurPostBehaviour>(node, [&](const RadialBlurPostBehaviour& clip, float weight) {
            center += clip.center * weight;
            iterations += weight * static_cast<float>(clip.iterations);
            intensity += clip.intensity * weight;
            disappeared += clip.disappeared * weight;
        });
    // Tested before the first write; it also covers a node with no inputs, so the index
    // InputCount() - 1 below is never -1.
    if (totalWeight == 0.0f) return false;
    post.center = center;
    // Weights of 0.5 each on 4 and 5 iterations sum to 4.5, which is stored as 4.
    post.iterations = RoundHalfToEven(iterations);
    post.intensity = intensity;
    post.disappeared = disappeared;
    // If the last input is empty or of another kind, orderOffset keeps its earlier value.
    if (const auto* last = InputParameters<RadialBlurPostBehaviour>(node, node.InputCount() - 1)) {
        post.orderOffset = last->orderOffset;
    }
    return true;
}

}  // namespace ZentFrame::Sequence::EffectPost
