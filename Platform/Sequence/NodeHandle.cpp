/*
 * Resolves a handle, made of a weak graph pointer, a slot and a generation, to the live node and
 * reads or changes it there. The node accessors first take a shared pointer from Lock and then
 * call Require, which throws when the slot no longer holds that generation. Nothing about the node
 * is cached, so copies of a handle see each other's changes.
 */
#include "Platform/Sequence/NodeHandle.h"

#include "Platform/Sequence/EvaluationGraph.h"
#include "Platform/Sequence/GraphHandle.h"
#include "Platform/Sequence/SequenceError.h"

namespace Platform::Sequence {
// Null is tested before the weak pointer so that a default handle gets its own message; both cases
// throw the same error type.
std::shared_ptr<EvaluationGraph> NodeHandle::Lock() const {
    if (IsNull()) throw InvalidHandleError("the null node has no graph");
    auto graph = graph_.lock();
    if (!graph) throw InvalidHandleError("the node's graph has been destroyed");
    return graph;
}

bool NodeHandle::IsValid() const noexcept {
    if (IsNull()) return false;
    auto graph = graph_.lock();
    // Find reports a stale handle as null, whereas an exception from Require would leave a
    // noexcept function and terminate the program.
    return graph && graph->Find(index_, generation_) != nullptr;
}

GraphHandle NodeHandle::Graph() const { return GraphHandle(Lock()); }

NodeKind NodeHandle::Kind() const { return Lock()->Require(index_, generation_).kind; }

int NodeHandle::InputCount() const {
    return static_cast<int>(Lock()->Require(index_, generation_).inputs.size());
}

NodeHandle NodeHandle::GetInput(int port) const {
    auto graph = Lock();
    const auto& source = graph->Require(index_, generation_).InputAt(port).source;
    // An empty port is a normal answer and gives the null node.
    return source ? graph->HandleOf(*source) : NodeHandle();
}

float NodeHandle::GetInputWeight(int port) const {
    auto graph = Lock();
    return graph->Require(index_, generation_).InputAt(port).weight;
}

void NodeHandle::SetInputWeight(int port, float weight) {
    auto graph = Lock();
    // The weight is stored as given, without clamping or normalising across inputs, and the port
    // need not be connected.
    graph->Require(index_, generation_).InputAt(port).weight = weight;
}

void NodeHandle::DisconnectInput(int port) {
    auto graph = Lock();
    graph->Disconnect(graph->Require(index_, generation_), port);
}

NodeHandle NodeHandle::GetOutput() const {
    auto graph = Lock();
    const auto& output = graph->Require(index_, generation_).output;
    return output ? graph->HandleOf(output->first) : NodeHandle();
}

PlayState NodeHandle::GetPlayState() const { return Lock()->Require(index_, generation_).playState; }

void NodeHandle::Play() { Lock()->Require(index_, generation_).playState = PlayState::Playing; }

// Only the flag changes; local time and speed are kept, so Play can resume from the same time.
void NodeHandle::Pause() { Lock()->Require(index_, generation_).playState = PlayState::Paused; }

double NodeHandle::Speed() const { return Lock()->Require(index_, generation_).speed; }

void NodeHandle::SetSpeed(double speed) { Lock()->Require(index_, generation_).speed = speed; }

double NodeHandle::Time() const { return Lock()->Require(index_, generation_).time; }

void NodeHandle::SetTime(double time) { Lock()->Require(index_, generation_).time = time; }

std::shared_ptr<const AnimationClip> NodeHandle::GetAnimationClip() const {
    const auto& node = Lock()->Require(index_, generation_);
    if (node.kind != NodeKind::AnimationClip) {
        throw WrongNodeKindError("a " + std::string(NodeKindName(node.kind)) + " node is not an animation clip node");
    }
    return node.clip;
}

SequenceBehaviour* NodeHandle::BehaviourOrNull() const { return Lock()->Require(index_, generation_).behaviour.get(); }

void NodeHandle::Destroy() {
    auto graph = Lock();
    // The result is dropped: the call is here to throw on a stale handle before DestroyNode is
    // reached.
    graph->Require(index_, generation_);
    graph->DestroyNode({index_, generation_});
}

bool operator==(const NodeHandle& a, const NodeHandle& b) noexcept {
    // Two null handles are equal, and a null handle never equals a non-null one.
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
    // Neither owner ordering before the other means both share one graph, a test that still works
    // once the graph has expired. Slot 3 generation 1 differs from slot 3 generation 2.
    return a.index_ == b.index_ && a.generation_ == b.generation_ && !a.graph_.owner_before(b.graph_) &&
           !b.graph_.owner_before(a.graph_);
}

std::string_view NodeKindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::Root: return "root";
        case NodeKind::Mixer: return "mixer";
        case NodeKind::Script: return "script";
        case NodeKind::AnimationMixer: return "animation mixer";
        case NodeKind::AnimationClip: return "animation clip";
        case NodeKind::AnimationStage: return "animation stage";
        case NodeKind::ClipSlot: return "clip slot";
    }
    return "unknown";
}

}  // namespace Platform::Sequence
