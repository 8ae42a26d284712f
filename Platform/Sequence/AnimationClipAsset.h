#pragma once
// AnimationClipAsset: the clip asset of animation tracks: plays one animation
// clip. Its clips may blend (overlap, ease in and out) and start into the clip.

#include <memory>

#include "Platform/Sequence/AnimationClip.h"
#include "Platform/Sequence/ClipAsset.h"

namespace Platform::Sequence {

class AnimationClipAsset : public ClipAsset {
public:
    explicit AnimationClipAsset(std::shared_ptr<const AnimationClip> clip) : clip_(std::move(clip)) {}

    const std::shared_ptr<const AnimationClip>& Clip() const { return clip_; }

    ClipCapabilities Capabilities() const override { return ClipCapabilities::Blending | ClipCapabilities::ClipIn; }
    NodeHandle CreateNode(const GraphHandle& graph, Engine::GameObject& owner) const override;

private:
    std::shared_ptr<const AnimationClip> clip_;
};

}  // namespace Platform::Sequence
