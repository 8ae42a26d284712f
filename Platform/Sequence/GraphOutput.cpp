/*
 * Reads one output of a graph by weak pointer and index, looking it up afresh on each call instead
 * of caching it. The accessors share Checked, which throws when the graph is gone, while IsValid
 * reports that without throwing.
 */
#include "Platform/Sequence/GraphOutput.h"

#include "Platform/Sequence/EvaluationGraph.h"
#include "Platform/Sequence/SequenceError.h"

namespace Platform::Sequence {
namespace {

// The returned reference points into the graph, so the caller must hold `keep` while using it; a
// shared pointer local to this function would release the graph on return.
const EvaluationGraph::Output& Checked(const std::weak_ptr<EvaluationGraph>& weak, int index,
                                       std::shared_ptr<EvaluationGraph>& keep) {
    keep = weak.lock();
    if (!keep) throw InvalidHandleError("the output's graph has been destroyed");
    return keep->OutputAt(index);
}

}  // namespace

bool GraphOutput::IsValid() const noexcept {
    auto graph = graph_.lock();
    return graph && index_ >= 0 && index_ < graph->OutputCount();
}

OutputKind GraphOutput::Kind() const {
    std::shared_ptr<EvaluationGraph> keep;
    return Checked(graph_, index_, keep).kind;
}

std::shared_ptr<const TrackAsset> GraphOutput::ReferenceObject() const {
    std::shared_ptr<EvaluationGraph> keep;
    return Checked(graph_, index_, keep).reference;
}

NodeHandle GraphOutput::SourceNode() const {
    std::shared_ptr<EvaluationGraph> keep;
    const auto source = Checked(graph_, index_, keep).source;
    return keep->HandleOf(source);
}

int GraphOutput::SourcePort() const {
    std::shared_ptr<EvaluationGraph> keep;
    return Checked(graph_, index_, keep).sourcePort;
}

Engine::Object* GraphOutput::Target() const {
    std::shared_ptr<EvaluationGraph> keep;
    return Checked(graph_, index_, keep).target.Get();
}

}  // namespace Platform::Sequence
