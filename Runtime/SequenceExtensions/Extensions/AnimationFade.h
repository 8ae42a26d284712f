#pragma once
// AnimationFade: smooths a change of segment on the sequence's animation track
// named "Target". It splices a two-input fade mixer between the track's clip
// mixer and the node above it (input 0: the live track, input 1: a snapshot).
// At each change it copies the clip that was playing into a separate clip node
// on input 1 and, when asked to fade, moves the weight from the snapshot to the
// live track over AnimationFadeDuration.
//
// A graph is spliced once: a later Setup on the same graph (the director
// enabled again) finds the fade mixer it made and reuses it; a second fade
// mixer would sit where the clip mixer is expected. A Setup that fails leaves
// the previous state untouched, and no half-made splice in the graph.

#include <vector>

#include "Platform/Sequence/GraphHandle.h"
#include "Platform/Sequence/GraphOutput.h"
#include "Platform/Sequence/NodeHandle.h"

namespace ZentFrame::Sequence::Extensions {

class AnimationFade {
public:
    static constexpr float AnimationFadeDuration = 0.2f;

    void Setup(const Platform::Sequence::GraphHandle& graph, const Platform::Sequence::GraphOutput& output);
    void Fade(bool needFade);
    void UpdateLogic();

private:
    struct Splice {
        Platform::Sequence::NodeHandle clipMixer;
        Platform::Sequence::NodeHandle clipMixerParent;
        Platform::Sequence::NodeHandle fadeMixer;  // ours from an earlier Setup, or null
    };

    Splice SetupClipMixer(const Platform::Sequence::GraphHandle& graph,
                          const Platform::Sequence::GraphOutput& output) const;
    Platform::Sequence::NodeHandle SetupFadeMixer(const Platform::Sequence::GraphHandle& graph, Splice& splice);
    void InsertClipSnapshot();
    Platform::Sequence::NodeHandle FindLastPlayingClip() const;
    bool IsOwnFadeMixer(const Platform::Sequence::NodeHandle& node) const;

    Platform::Sequence::GraphHandle _graph;
    Platform::Sequence::GraphOutput _animationOutput;
    Platform::Sequence::NodeHandle _clipMixer;
    Platform::Sequence::NodeHandle _clipMixerParent;
    Platform::Sequence::NodeHandle _fadeMixer;
    Platform::Sequence::NodeHandle _clipSnapshot;
    float _animationFadeTimer = 0.0f;
    bool _needFade = false;
    std::vector<Platform::Sequence::NodeHandle> _madeFadeMixers;
};

}  // namespace ZentFrame::Sequence::Extensions
