#pragma once
// DirectorAsset: anything a sequence director can play. It fills the graph the
// director makes when it starts playing. SequenceAsset is the one kind the
// system authors; other kinds exist (a director can hold one).

namespace Platform::Engine {
class Object;
}

namespace Platform::Sequence {

class EvaluationGraph;
class SequenceDirector;

class DirectorAsset {
public:
    virtual ~DirectorAsset() = default;
    // Seconds; the director wraps or holds at it.
    virtual double Duration() const = 0;
    virtual void Populate(EvaluationGraph& graph, SequenceDirector& director) const = 0;
};

}  // namespace Platform::Sequence
