#pragma once
// NodeHandle: a node of an evaluation graph, by slot and generation. The
// default handle is the null node. A handle becomes invalid, and every call
// but IsNull, IsValid and comparison throws InvalidHandleError, once its node
// is destroyed or its graph is destroyed or rebuilt; a slot that a new node
// reuses has a new generation, so an old handle never reaches the new node.
//
// Inputs are ports 0..InputCount()-1; each holds at most one node and keeps its
// weight when the node is disconnected. A node has one output port.

#include <cstdint>
#include <limits>
#include <memory>

#include "Platform/Sequence/NodeKind.h"
#include "Platform/Sequence/PlayState.h"

namespace Platform::Sequence {

class AnimationClip;
class EvaluationGraph;
class GraphHandle;
class SequenceBehaviour;

class NodeHandle {
public:
    NodeHandle() = default;
    static NodeHandle Null() { return {}; }

    bool IsNull() const noexcept { return index_ == NoSlot; }
    bool IsValid() const noexcept;
    GraphHandle Graph() const;

    NodeKind Kind() const;
    bool Is(NodeKind kind) const { return IsValid() && Kind() == kind; }

    int InputCount() const;
    // The node on input `port`, or the null node when the port is empty.
    NodeHandle GetInput(int port) const;
    float GetInputWeight(int port) const;
    void SetInputWeight(int port, float weight);
    void DisconnectInput(int port);
    // The node this one's output feeds, or the null node.
    NodeHandle GetOutput() const;

    PlayState GetPlayState() const;
    void Play();
    void Pause();
    double Speed() const;
    void SetSpeed(double speed);
    double Time() const;
    void SetTime(double time);

    // The clip of an animation clip node; WrongNodeKindError for any other kind.
    std::shared_ptr<const AnimationClip> GetAnimationClip() const;
    // The behaviour of a script node if it is a T, else nullptr.
    template <class T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(BehaviourOrNull());
    }
    SequenceBehaviour* BehaviourOrNull() const;

    // Disconnects it and tells its behaviour; the handle is invalid afterwards.
    void Destroy();

    friend bool operator==(const NodeHandle& a, const NodeHandle& b) noexcept;

private:
    friend class EvaluationGraph;
    static constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();
    NodeHandle(std::weak_ptr<EvaluationGraph> graph, std::uint32_t index, std::uint32_t generation)
        : graph_(std::move(graph)), index_(index), generation_(generation) {}
    std::shared_ptr<EvaluationGraph> Lock() const;

    std::weak_ptr<EvaluationGraph> graph_;
    std::uint32_t index_ = NoSlot;
    std::uint32_t generation_ = 0;
};

}  // namespace Platform::Sequence
