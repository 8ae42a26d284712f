#pragma once
// MixerTrack<TClip, TMixer>: a track of TClip clips whose mixer node runs a
// new TMixer, with one input per clip.

#include "Platform/Sequence/GraphHandle.h"
#include "Platform/Sequence/TrackAsset.h"

namespace ZentFrame::Sequence {

template <class TClip, class TMixer>
class MixerTrack : public Platform::Sequence::TrackOf<TClip> {
public:
    using Platform::Sequence::TrackOf<TClip>::TrackOf;

    Platform::Sequence::NodeHandle CreateMixer(const Platform::Sequence::GraphHandle& graph,
                                               Platform::Engine::GameObject&, int inputCount) const override {
        return graph.CreateScriptNode(TMixer{}, inputCount);
    }
};

}  // namespace ZentFrame::Sequence
