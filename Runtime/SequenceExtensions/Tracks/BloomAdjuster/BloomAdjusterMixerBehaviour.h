#pragma once
// Blends the bloom-tint clips into the bloom override of the bound volume's
// profile (found there, or added with nothing overridden), each evaluation:
// the tint is the weighted sum of the clips' plus the tint the override had
// when this mixer first ran, times the weight the clips leave over. With no
// clips, or no weight, the override is marked inactive.
//
// When the mixer node is destroyed the bloom override is removed from the
// profile whether this mixer added it or found it there: the track owns the
// bloom of its volume for as long as its sequence is evaluated.

#include <memory>

#include "Platform/Engine/Ref.h"
#include "Platform/Math/Color.h"
#include "Platform/Render/Volume.h"
#include "Platform/Render/VolumeComponent.h"
#include "Platform/Render/VolumeProfile.h"
#include "Platform/Sequence/SequenceBehaviour.h"

namespace ZentFrame::Sequence::Volumes {

class BloomAdjusterMixerBehaviour : public Platform::Sequence::SequenceBehaviour {
public:
    void ProcessFrame(const Platform::Sequence::NodeHandle& node, const Platform::Sequence::FrameData& frame,
                      Platform::Engine::Object* boundObject) override;
    void OnNodeDestroy(const Platform::Sequence::NodeHandle& node) override;

private:
    Platform::Math::Color _originalTint;
    Platform::Engine::Ref<Platform::Render::Volume> _volumeBinding;
    std::weak_ptr<Platform::Render::VolumeProfile> _profile;  // the profile the override was found in
    std::weak_ptr<Platform::Render::Bloom> _profileBinding;
    bool _firstFrameHappened = false;
};

}  // namespace ZentFrame::Sequence::Volumes
