/*
 * Turns the shared clip into a node of the graph being built.
 */
#include "Platform/Sequence/AnimationClipAsset.h"

namespace Platform::Sequence {

NodeHandle AnimationClipAsset::CreateNode(const GraphHandle& graph, Engine::GameObject&) const {
    return graph.CreateAnimationClipNode(clip_);
}

}  // namespace Platform::Sequence
