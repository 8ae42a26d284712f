#pragma once
// EvaluationGraph: the nodes a director builds from its sequence asset when it
// starts playing, and their per-frame evaluation. Users hold it through
// GraphHandle, NodeHandle and GraphOutput, which read as invalid once the
// director releases the graph (the shared_ptr it owns is the only strong one).
//
// One evaluation (Evaluate), in this order:
//   1. every playing node reachable from the root advances its local time by
//      dt times the product of the speeds from the root down to it;
//   2. each track's schedule sets its mixer's input weights from the clips' ease
//      ramps, each clip node's local time from the sequence time, and a clip's
//      play state (its slot's for animation tracks) from whether it is active;
//   3. for each output in order, the script nodes under it run ProcessFrame,
//      inputs first, each node once per evaluation;
//   4. each animation output blends the poses under it into its target animator.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Engine/Object.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Sequence/AnimationPose.h"
#include "Platform/Sequence/GraphHandle.h"
#include "Platform/Sequence/NodeHandle.h"
#include "Platform/Sequence/NodeKind.h"
#include "Platform/Sequence/OutputKind.h"
#include "Platform/Sequence/PlayState.h"
#include "Platform/Sequence/SequenceBehaviour.h"
#include "Platform/Sequence/SequenceClip.h"

namespace Platform::Sequence {

class AnimationClip;
class IExposedReferenceTable;
class TrackAsset;

class EvaluationGraph : public std::enable_shared_from_this<EvaluationGraph> {
public:
    struct NodeId {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        bool operator==(const NodeId&) const = default;
    };
    struct Input {
        std::optional<NodeId> source;
        float weight = 0.0f;
    };
    struct Node {
        std::uint32_t generation = 0;
        bool alive = false;
        NodeKind kind = NodeKind::Mixer;
        std::vector<Input> inputs;
        std::optional<std::pair<NodeId, int>> output;  // destination node and its input port
        PlayState playState = PlayState::Playing;
        double speed = 1.0;
        double time = 0.0;
        std::shared_ptr<const AnimationClip> clip;
        std::unique_ptr<SequenceBehaviour> behaviour;
        std::uint64_t visitStamp = 0;

        // The input on `port`; GraphConnectionError when the node has no such port.
        Input& InputAt(int port);
    };
    struct Output {
        OutputKind kind = OutputKind::Script;
        std::shared_ptr<const TrackAsset> reference;
        NodeId source;
        int sourcePort = 0;
        Engine::Ref<Engine::Object> target;
    };

    // `resolver` must outlive the graph (the director owns both).
    static std::shared_ptr<EvaluationGraph> Create(const IExposedReferenceTable* resolver);
    ~EvaluationGraph();
    EvaluationGraph(const EvaluationGraph&) = delete;
    EvaluationGraph& operator=(const EvaluationGraph&) = delete;

    GraphHandle Handle() { return GraphHandle(shared_from_this()); }
    const IExposedReferenceTable* Resolver() const { return resolver_; }

    // ---- nodes ----
    NodeHandle CreateNode(NodeKind kind, int inputCount);
    NodeHandle CreateClipNode(std::shared_ptr<const AnimationClip> clip);
    NodeHandle CreateScriptNode(std::unique_ptr<SequenceBehaviour> behaviour, int inputCount);
    Node* Find(std::uint32_t index, std::uint32_t generation);
    // Throws InvalidHandleError.
    Node& Require(std::uint32_t index, std::uint32_t generation);
    NodeHandle HandleOf(NodeId id);
    void Connect(const NodeHandle& source, int sourcePort, const NodeHandle& destination, int destinationPort);
    void Disconnect(Node& node, int port);
    void DestroyNode(NodeId id);

    // ---- roots and outputs ----
    void AddRoot(const NodeHandle& root);
    int RootCount() const { return static_cast<int>(roots_.size()); }
    NodeHandle Root(int index);
    int AddOutput(OutputKind kind, std::shared_ptr<const TrackAsset> reference, const NodeHandle& source,
                  int sourcePort, Engine::Object* target);
    int OutputCount() const { return static_cast<int>(outputs_.size()); }
    const Output& OutputAt(int index) const;
    // Points every output of `track` at `target`.
    void RetargetOutputs(const TrackAsset& track, Engine::Object* target);

    // The clips on a track's mixer inputs (input i carries clip i). With
    // `slotted`, input i holds a ClipSlot whose input 0 is the clip node.
    void AddTrackSchedule(const NodeHandle& mixer, std::vector<SequenceClip> clips, bool slotted);

    void Evaluate(double sequenceTime, double sequenceDuration, float deltaTime);
    // Destroys every node, telling the behaviours; the graph is empty afterwards.
    void DestroyAll();

private:
    struct TrackSchedule {
        NodeHandle mixer;
        std::vector<SequenceClip> clips;
        bool slotted = false;
    };

    explicit EvaluationGraph(const IExposedReferenceTable* resolver) : resolver_(resolver) {}

    bool DependsOn(NodeId node, NodeId candidate, int depth) const;
    void AdvanceTimes(NodeId id, double effectiveSpeed, float deltaTime);
    void ApplySchedule(const TrackSchedule& schedule, double sequenceTime, double sequenceDuration);
    void ProcessFrames(NodeId id, const FrameData& frame, double effectiveSpeed, Engine::Object* target);
    AnimationPose EvaluatePose(NodeId id, const AnimationPose& rest, int depth);
    void WritePose(const Output& output);
    // The node feeding the output's port of its root; none when the root or the connection is gone.
    std::optional<NodeId> SourceOf(const Output& output);

    const IExposedReferenceTable* resolver_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<NodeId> roots_;
    std::vector<Output> outputs_;
    std::vector<TrackSchedule> schedules_;
    std::vector<std::unique_ptr<SequenceBehaviour>> retired_;
    std::uint64_t stamp_ = 0;
    bool destroying_ = false;
};

}  // namespace Platform::Sequence
