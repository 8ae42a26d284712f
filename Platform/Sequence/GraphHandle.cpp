/*
 * Forwards calls to the evaluation graph behind a weak pointer. Each method here goes through
 * Lock, which turns that pointer into a shared one or throws, and the shared pointer keeps the
 * graph alive until the forwarded call returns. The handle stores no node or output state of its
 * own, so copies of it act on the same graph.
 */
#include "Platform/Sequence/GraphHandle.h"

#include "Platform/Sequence/EvaluationGraph.h"
#include "Platform/Sequence/SequenceError.h"

namespace Platform::Sequence {

std::shared_ptr<EvaluationGraph> GraphHandle::Lock() const {
    auto graph = graph_.lock();
    if (!graph) throw InvalidHandleError("the evaluation graph has been destroyed");
    return graph;
}

int GraphHandle::RootCount() const { return Lock()->RootCount(); }
NodeHandle GraphHandle::GetRootNode(int index) const { return Lock()->Root(index); }
int GraphHandle::OutputCount() const { return Lock()->OutputCount(); }

GraphOutput GraphHandle::GetOutput(int index) const {
    auto graph = Lock();
    // The GraphOutput constructor stores the index unchecked, so the lookup runs first and its
    // result is dropped; if OutputAt throws, no output handle is made.
    graph->OutputAt(index);
    return GraphOutput(graph, index);
}

NodeHandle GraphHandle::CreateMixer(int inputCount) const { return Lock()->CreateNode(NodeKind::Mixer, inputCount); }

NodeHandle GraphHandle::CreateAnimationMixer(int inputCount) const {
    return Lock()->CreateNode(NodeKind::AnimationMixer, inputCount);
}

NodeHandle GraphHandle::CreateAnimationClipNode(std::shared_ptr<const AnimationClip> clip) const {
    return Lock()->CreateClipNode(std::move(clip));
}

NodeHandle GraphHandle::CreateScriptNode(std::unique_ptr<SequenceBehaviour> behaviour, int inputCount) const {
    return Lock()->CreateScriptNode(std::move(behaviour), inputCount);
}

void GraphHandle::Connect(const NodeHandle& source, int sourcePort, const NodeHandle& destination,
                          int destinationPort) const {
    Lock()->Connect(source, sourcePort, destination, destinationPort);
}

const IExposedReferenceTable* GraphHandle::Resolver() const { return Lock()->Resolver(); }

}  // namespace Platform::Sequence
