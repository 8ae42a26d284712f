#pragma once
// GraphOutput: one output of an evaluation graph: where the result of one
// track goes. Its source is the graph's root node and the root input (source
// port) that carries the track; its reference object is the track asset; its
// target is the object the director binds the track to.

#include <memory>

#include "Platform/Engine/Object.h"
#include "Platform/Sequence/NodeHandle.h"
#include "Platform/Sequence/OutputKind.h"

namespace Platform::Sequence {

class EvaluationGraph;
class TrackAsset;

class GraphOutput {
public:
    GraphOutput() = default;

    bool IsValid() const noexcept;
    OutputKind Kind() const;
    bool IsAnimationOutput() const { return Kind() == OutputKind::Animation; }
    // The track that feeds it (null for an output made without one).
    std::shared_ptr<const TrackAsset> ReferenceObject() const;
    NodeHandle SourceNode() const;
    int SourcePort() const;
    Engine::Object* Target() const;

private:
    friend class EvaluationGraph;
    friend class GraphHandle;
    GraphOutput(std::weak_ptr<EvaluationGraph> graph, int index) : graph_(std::move(graph)), index_(index) {}

    std::weak_ptr<EvaluationGraph> graph_;
    int index_ = -1;
};

}  // namespace Platform::Sequence
