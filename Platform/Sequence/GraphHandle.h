#pragma once
// GraphHandle: an evaluation graph as its users hold it. It reads as invalid
// once the graph is destroyed (the director stops, gets another asset, or
// rebuilds); every call but IsValid then throws InvalidHandleError.

#include <concepts>
#include <memory>

#include "Platform/Sequence/GraphOutput.h"
#include "Platform/Sequence/NodeHandle.h"
#include "Platform/Sequence/SequenceBehaviour.h"

namespace Platform::Sequence {

class AnimationClip;
class EvaluationGraph;
class IExposedReferenceTable;

class GraphHandle {
public:
    GraphHandle() = default;
    explicit GraphHandle(const std::shared_ptr<EvaluationGraph>& graph) : graph_(graph) {}

    bool IsValid() const noexcept { return !graph_.expired(); }

    int RootCount() const;
    NodeHandle GetRootNode(int index) const;
    int OutputCount() const;
    GraphOutput GetOutput(int index) const;

    NodeHandle CreateMixer(int inputCount) const;
    NodeHandle CreateAnimationMixer(int inputCount) const;
    NodeHandle CreateAnimationClipNode(std::shared_ptr<const AnimationClip> clip) const;
    NodeHandle CreateScriptNode(std::unique_ptr<SequenceBehaviour> behaviour, int inputCount) const;
    // A node running a copy of `behaviourTemplate`.
    template <class T>
        requires std::derived_from<T, SequenceBehaviour>
    NodeHandle CreateScriptNode(const T& behaviourTemplate, int inputCount = 0) const {
        return CreateScriptNode(std::unique_ptr<SequenceBehaviour>(std::make_unique<T>(behaviourTemplate)), inputCount);
    }

    // Connects output `sourcePort` (0) of `source` to input `destinationPort` of
    // `destination`. GraphConnectionError when either port is taken or missing,
    // or the connection would make a cycle; the input keeps its weight.
    void Connect(const NodeHandle& source, int sourcePort, const NodeHandle& destination, int destinationPort) const;

    // The table that exposed references of this graph resolve through (the director's).
    const IExposedReferenceTable* Resolver() const;

    std::shared_ptr<EvaluationGraph> Lock() const;

    friend bool operator==(const GraphHandle& a, const GraphHandle& b) noexcept {
        return !a.graph_.owner_before(b.graph_) && !b.graph_.owner_before(a.graph_);
    }

private:
    std::weak_ptr<EvaluationGraph> graph_;
};

}  // namespace Platform::Sequence
