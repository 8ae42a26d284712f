#pragma once
// BlendingClip<TBehaviour>: a clip whose parameters are one behaviour, the
// template its node copies when the graph is built. Its clips may overlap and
// ease in and out; nothing else.

#include "Platform/Sequence/ClipAsset.h"
#include "Platform/Sequence/GraphHandle.h"

namespace ZentFrame::Sequence {

template <class TBehaviour>
class BlendingClip : public Platform::Sequence::ClipAsset {
public:
    TBehaviour properties;

    Platform::Sequence::ClipCapabilities Capabilities() const override {
        return Platform::Sequence::ClipCapabilities::Blending;
    }
    Platform::Sequence::NodeHandle CreateNode(const Platform::Sequence::GraphHandle& graph,
                                              Platform::Engine::GameObject&) const override {
        return graph.CreateScriptNode(properties);
    }
};

}  // namespace ZentFrame::Sequence
