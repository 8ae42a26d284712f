/*
 * Mixes the weighted tints of the input clips into the Bloom override of the bound volume's shared
 * profile, and takes that override away with the node. ProcessFrame leaves weak references to the
 * profile and the override, which OnNodeDestroy needs: if no frame got as far as a profile, it
 * removes nothing.
 */
#include "Runtime/SequenceExtensions/Tracks/BloomAdjuster/BloomAdjusterMixerBehaviour.h"

#include "Runtime/SequenceExtensions/Tracks/BloomAdjuster/BloomAdjusterBehaviour.h"
#include "Runtime/SequenceExtensions/Tracks/WeightedInputs.h"

namespace ZentFrame::Sequence::Volumes {

using Platform::Math::Color;
using Platform::Render::Bloom;

void BloomAdjusterMixerBehaviour::ProcessFrame(const Platform::Sequence::NodeHandle& node,
                                               const Platform::Sequence::FrameData&,
                                               Platform::Engine::Object* boundObject) {
    auto* volume = dynamic_cast<Platform::Render::Volume*>(boundObject);
    _volumeBinding = volume;
    if (!volume || !volume->sharedProfile) return;
    Platform::Render::VolumeProfile& profile = *volume->sharedProfile;
    Bloom& bloom = profile.Add<Bloom>(false);  // the existing one when there is one
    _profile = volume->sharedProfile;
    _profileBinding = profile.WeakGet<Bloom>();
    bloom.active = true;
    // Taken once, before the first Override below; a later frame would read back an already
    // blended tint.
    if (!_firstFrameHappened) {
        _originalTint = bloom.tint.value;
        _firstFrameHappened = true;
    }

    Color tint{0.0f, 0.0f, 0.0f, 0.0f};
    const float totalWeight = AddWeightedInputs<BloomAdjusterBehaviour>(
        node, [&](const BloomAdjusterBehaviour& clip, float weight) { tint = tint + clip.tint * weight; });
    if (node.InputCount() < 1 || totalWeight == 0.0f) {
        bloom.active = false;
        return;
    }
    // Clip weights of 0.25 and 0.5 leave 0.25 for the original tint; a total of 1 drops it.
    bloom.tint.Override(tint + _originalTint * (1.0f - totalWeight));
}

void BloomAdjusterMixerBehaviour::OnNodeDestroy(const Platform::Sequence::NodeHandle&) {
    // Lets a later first frame capture the tint afresh.
    _firstFrameHappened = false;
    if (_profileBinding.expired()) return;
    if (auto profile = _profile.lock()) profile->Remove<Bloom>();
}

}  // namespace ZentFrame::Sequence::Volumes
