#pragma once
// AnimationTrack: animates the Animator it is bound to (or the Animator on the
// bound scene object) with its AnimationClipAsset clips, blended by an
// animation mixer.

#include "Platform/Sequence/AnimationClipAsset.h"
#include "Platform/Sequence/TrackAsset.h"

namespace Platform::Sequence {

class AnimationTrack : public TrackOf<AnimationClipAsset> {
public:
    using TrackOf::TrackOf;

    bool AcceptsBinding(const Engine::Object& object) const override;
    OutputKind Output() const override { return OutputKind::Animation; }
    TrackColor EditorColor() const override { return {0.3f, 0.6f, 1.0f}; }
    NodeHandle CreateMixer(const GraphHandle& graph, Engine::GameObject& owner, int inputCount) const override;
};

}  // namespace Platform::Sequence
