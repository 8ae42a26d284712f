#pragma once
// ClipAsset: what a clip on a track plays. When the director builds its graph,
// each clip's asset creates the clip's node (or the null node, for data that
// contributes nothing to playback).

#include "Platform/Sequence/ClipCapabilities.h"
#include "Platform/Sequence/GraphHandle.h"
#include "Platform/Sequence/NodeHandle.h"

namespace Platform::Engine {
class GameObject;
}

namespace Platform::Sequence {

class ClipAsset {
public:
    virtual ~ClipAsset() = default;

    virtual ClipCapabilities Capabilities() const { return ClipCapabilities::None; }
    // `owner` is the director's object.
    virtual NodeHandle CreateNode(const GraphHandle& graph, Engine::GameObject& owner) const = 0;
};

}  // namespace Platform::Sequence
