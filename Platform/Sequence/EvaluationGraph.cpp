/*
 * Holds nodes in reusable slots and evaluates the tree they form. A handle names a slot and a
 * generation, so one left from a destroyed node stops resolving even when the slot is in use
 * again. Evaluate first advances node times from the roots down, then lets the track schedules set
 * weights, play states and clip times, then runs behaviours with inputs before the nodes they
 * feed, and last blends poses into the animators. Behaviours may change the graph while they run,
 * so nodes are looked up again after such calls.
 */
#include "Platform/Sequence/EvaluationGraph.h"

#include <algorithm>
#include <string>

#include "Platform/Engine/GameObject.h"
#include "Platform/Sequence/AnimationClip.h"
#include "Platform/Sequence/Animator.h"
#include "Platform/Sequence/ClipAsset.h"
#include "Platform/Sequence/SequenceError.h"

namespace Platform::Sequence {
namespace {

// Graphs are small trees; a deeper chain means a malformed graph, not real content.
constexpr int MaxDepth = 256;

}  // namespace

EvaluationGraph::Input& EvaluationGraph::Node::InputAt(int port) {
    if (port < 0 || port >= static_cast<int>(inputs.size())) {
        throw GraphConnectionError("input port " + std::to_string(port) + " does not exist (the node has " +
                                   std::to_string(inputs.size()) + ")");
    }
    return inputs[static_cast<std::size_t>(port)];
}

// Handles are built from weak_from_this(), which works only when a shared_ptr owns the graph, so
// creation goes through here.
std::shared_ptr<EvaluationGraph> EvaluationGraph::Create(const IExposedReferenceTable* resolver) {
    return std::shared_ptr<EvaluationGraph>(new EvaluationGraph(resolver));
}

// Does not itself call OnNodeDestroy on behaviours that are left; DestroyAll does, and has to run
// before this if they are to be told.
EvaluationGraph::~EvaluationGraph() = default;

// ---- nodes ----

NodeHandle EvaluationGraph::CreateNode(NodeKind kind, int inputCount) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    Node& node = nodes_[index];
    // Read before the slot is reset below. A slot that last held generation 3 returns as 4, so
    // handles to its former node no longer match.
    const std::uint32_t generation = node.generation + 1;
    node = Node{};
    node.generation = generation;
    node.alive = true;
    node.kind = kind;
    node.inputs.resize(static_cast<std::size_t>(std::max(0, inputCount)));
    return NodeHandle(weak_from_this(), index, generation);
}

NodeHandle EvaluationGraph::CreateClipNode(std::shared_ptr<const AnimationClip> clip) {
    NodeHandle handle = CreateNode(NodeKind::AnimationClip, 0);
    nodes_[handle.index_].clip = std::move(clip);
    return handle;
}

NodeHandle EvaluationGraph::CreateScriptNode(std::unique_ptr<SequenceBehaviour> behaviour, int inputCount) {
    NodeHandle handle = CreateNode(NodeKind::Script, inputCount);
    nodes_[handle.index_].behaviour = std::move(behaviour);
    return handle;
}

// Null for an index out of range, a destroyed node or a slot since reused. Do not keep the pointer
// across a call that may create or destroy nodes.
EvaluationGraph::Node* EvaluationGraph::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= nodes_.size()) return nullptr;
    Node& node = nodes_[index];
    return node.alive && node.generation == generation ? &node : nullptr;
}

EvaluationGraph::Node& EvaluationGraph::Require(std::uint32_t index, std::uint32_t generation) {
    Node* node = Find(index, generation);
    if (!node) throw InvalidHandleError("the node has been destroyed");
    return *node;
}

NodeHandle EvaluationGraph::HandleOf(NodeId id) { return NodeHandle(weak_from_this(), id.index, id.generation); }

// True if `candidate` is `node` itself or feeds it through some chain of inputs. Too deep a chain
// also answers true, so Connect refuses to extend it.
bool EvaluationGraph::DependsOn(NodeId node, NodeId candidate, int depth) const {
    if (node == candidate) return true;
    if (depth > MaxDepth) return true;
    const Node& current = nodes_[node.index];
    for (const Input& input : current.inputs) {
        if (input.source && DependsOn(*input.source, candidate, depth + 1)) return true;
    }
    return false;
}

// Every check comes before the first write, so a refused connection leaves both nodes as they
// were.
void EvaluationGraph::Connect(const NodeHandle& source, int sourcePort, const NodeHandle& destination,
                              int destinationPort) {
    Node& from = Require(source.index_, source.generation_);
    Node& to = Require(destination.index_, destination.generation_);
    if (source.graph_.lock().get() != this || destination.graph_.lock().get() != this) {
        throw GraphConnectionError("nodes of another graph cannot be connected");
    }
    if (sourcePort != 0) throw GraphConnectionError("a node has one output port (0)");
    if (from.output) throw GraphConnectionError("the output of the source node is already connected");
    Input& input = to.InputAt(destinationPort);
    if (input.source) throw GraphConnectionError("the input port is already connected");
    const NodeId fromId{source.index_, source.generation_};
    const NodeId toId{destination.index_, destination.generation_};
    // Searches upstream from the source. With A already feeding B, connecting B to A is refused
    // because A turns up among B's inputs; a node connected to itself fails at the first
    // comparison.
    if (DependsOn(fromId, toId, 0)) throw GraphConnectionError("the connection would make a cycle");
    // Each edge is stored at both ends, and the two must change together: the walks follow
    // `source`, while DestroyNode uses `output` to find the port to clear.
    input.source = fromId;
    from.output = std::make_pair(toId, destinationPort);
}

void EvaluationGraph::Disconnect(Node& node, int port) {
    Input& input = node.InputAt(port);
    if (!input.source) return;
    if (Node* source = Find(input.source->index, input.source->generation)) source->output.reset();
    input.source.reset();
}

void EvaluationGraph::DestroyNode(NodeId id) {
    Node* node = Find(id.index, id.generation);
    if (!node) return;
    if (node->behaviour) {
        // Told first, while its handle still reads as valid.
        SequenceBehaviour* behaviour = node->behaviour.get();
        behaviour->OnNodeDestroy(HandleOf(id));
        // The callback can change the graph, so the earlier pointer may no longer hold.
        node = Find(id.index, id.generation);
        if (!node) return;
    }
    // Nodes that fed this one are only detached: they live on with a free output and can be
    // connected elsewhere.
    for (int port = 0; port < static_cast<int>(node->inputs.size()); ++port) Disconnect(*node, port);
    if (node->output) {
        auto [destination, port] = *node->output;
        if (Node* target = Find(destination.index, destination.generation)) {
            target->inputs[static_cast<std::size_t>(port)].source.reset();
        }
        node->output.reset();
    }
    const std::uint32_t generation = node->generation;
    // Kept until the next evaluation: the behaviour may be the one destroying its own node.
    if (node->behaviour) retired_.push_back(std::move(node->behaviour));
    *node = Node{};
    // The reset above cleared the generation; restoring it lets CreateNode count on from it when
    // the slot is reused.
    node->generation = generation;
    freeSlots_.push_back(id.index);
}

void EvaluationGraph::DestroyAll() {
    // A behaviour that calls back into DestroyAll from OnNodeDestroy returns here and leaves the
    // work to the outer call.
    if (destroying_) return;
    destroying_ = true;
    for (std::uint32_t index = 0; index < nodes_.size(); ++index) {
        if (nodes_[index].alive) DestroyNode({index, nodes_[index].generation});
    }
    roots_.clear();
    outputs_.clear();
    schedules_.clear();
    destroying_ = false;
}

// ---- roots and outputs ----

void EvaluationGraph::AddRoot(const NodeHandle& root) {
    Require(root.index_, root.generation_);
    roots_.push_back({root.index_, root.generation_});
}

NodeHandle EvaluationGraph::Root(int index) {
    if (index < 0 || index >= RootCount()) throw SequenceError("the graph has no root node " + std::to_string(index));
    return HandleOf(roots_[static_cast<std::size_t>(index)]);
}

// Keeps the node's id, which SourceOf resolves at each use: if the node is destroyed later, the
// output yields nothing instead of throwing.
int EvaluationGraph::AddOutput(OutputKind kind, std::shared_ptr<const TrackAsset> reference, const NodeHandle& source,
                               int sourcePort, Engine::Object* target) {
    Require(source.index_, source.generation_);
    outputs_.push_back({kind, std::move(reference), {source.index_, source.generation_}, sourcePort,
                        Engine::Ref<Engine::Object>(target)});
    return OutputCount() - 1;
}

const EvaluationGraph::Output& EvaluationGraph::OutputAt(int index) const {
    if (index < 0 || index >= OutputCount()) throw SequenceError("the graph has no output " + std::to_string(index));
    return outputs_[static_cast<std::size_t>(index)];
}

// Matches the track by address and moves each of its outputs. When a behaviour calls this during
// Evaluate, its own output finishes on a copy with the old target, but the poses written
// afterwards go to the new one.
void EvaluationGraph::RetargetOutputs(const TrackAsset& track, Engine::Object* target) {
    for (Output& output : outputs_) {
        if (output.reference.get() == &track) output.target = Engine::Ref<Engine::Object>(target);
    }
}

// Clips pair with mixer inputs by position. When `slotted`, the mixer's input is a carrier node
// and the clip's node sits on the carrier's input 0.
void EvaluationGraph::AddTrackSchedule(const NodeHandle& mixer, std::vector<SequenceClip> clips, bool slotted) {
    schedules_.push_back({mixer, std::move(clips), slotted});
}

// ---- evaluation ----

void EvaluationGraph::Evaluate(double sequenceTime, double sequenceDuration, float deltaTime) {
    retired_.clear();
    for (const NodeId& root : roots_) {
        // A new stamp makes all nodes count as unvisited without touching them.
        ++stamp_;
        AdvanceTimes(root, 1.0, deltaTime);
    }
    // After the advance, so that a scheduled clip ends at its own local time and not at the
    // advanced one; before the behaviours, so that they see this pass's weights and play states.
    for (const TrackSchedule& schedule : schedules_) ApplySchedule(schedule, sequenceTime, sequenceDuration);

    // One stamp serves all outputs, so a node reachable from two of them is processed once, with
    // the target of the first.
    ++stamp_;
    const FrameData frame{deltaTime, sequenceTime, 1.0f};
    // Walked by index, on copies: a behaviour may change the graph while it runs.
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        const Output output = outputs_[i];
        const std::optional<NodeId> input = SourceOf(output);
        if (!input) continue;
        // SourceOf has just resolved this node, so Find cannot return null here. The walk starts
        // at its input, so its own speed has to be passed in.
        const double rootSpeed = Find(output.source.index, output.source.generation)->speed;
        ProcessFrames(*input, frame, rootSpeed, output.target.Get());
    }
    // Written last, so weights that behaviours set during this pass already count.
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        if (outputs_[i].kind == OutputKind::Animation) WritePose(outputs_[i]);
    }
}

void EvaluationGraph::AdvanceTimes(NodeId id, double effectiveSpeed, float deltaTime) {
    Node* node = Find(id.index, id.generation);
    if (!node || node->visitStamp == stamp_) return;
    node->visitStamp = stamp_;
    // Speeds multiply on the way down: under a root of speed 1, a mixer at 2 and its clip at 3
    // advance by 0.2 and 0.6 for a delta of 0.1. A paused node keeps its time, but its inputs
    // still advance.
    const double speed = effectiveSpeed * node->speed;
    // The root's time is the director's, set before each evaluation.
    if (node->playState == PlayState::Playing && node->kind != NodeKind::Root) {
        node->time += static_cast<double>(deltaTime) * speed;
    }
    // Advancing times neither adds nor removes nodes, so `node` stays valid through the recursion.
    for (const Input& input : node->inputs) {
        if (input.source) AdvanceTimes(*input.source, speed, deltaTime);
    }
}

void EvaluationGraph::ApplySchedule(const TrackSchedule& schedule, double sequenceTime, double sequenceDuration) {
    if (!schedule.mixer.IsValid()) return;
    NodeHandle mixer = schedule.mixer;
    // Surplus inputs or clips, on whichever side there are more, are left alone.
    const int inputs = std::min<int>(mixer.InputCount(), static_cast<int>(schedule.clips.size()));
    for (int i = 0; i < inputs; ++i) {
        const SequenceClip& clip = schedule.clips[static_cast<std::size_t>(i)];
        const bool active = clip.IsActiveAt(sequenceTime, sequenceDuration);
        mixer.SetInputWeight(i, clip.WeightAt(sequenceTime, sequenceDuration));
        NodeHandle carrier = mixer.GetInput(i);
        if (!carrier.IsValid()) continue;
        NodeHandle clipNode = carrier;
        if (schedule.slotted) {
            active ? carrier.Play() : carrier.Pause();
            clipNode = carrier.InputCount() > 0 ? carrier.GetInput(0) : NodeHandle();
            if (!clipNode.IsValid()) continue;
        }
        // Pausing stops a node's behaviour from running, but EvaluatePose ignores play state: an
        // animation clip falls silent only through the weight set above. The time is set for
        // inactive clips too.
        active ? clipNode.Play() : clipNode.Pause();
        clipNode.SetTime(clip.LocalTimeAt(sequenceTime));
    }
}

void EvaluationGraph::ProcessFrames(NodeId id, const FrameData& frame, double effectiveSpeed,
                                    Engine::Object* target) {
    Node* node = Find(id.index, id.generation);
    if (!node || node->visitStamp == stamp_) return;
    node->visitStamp = stamp_;
    const double speed = effectiveSpeed * node->speed;
    const std::size_t inputCount = node->inputs.size();
    for (std::size_t port = 0; port < inputCount; ++port) {
        // Looked up for each port, because a behaviour run for an earlier input may have destroyed
        // this node or changed its inputs.
        Node* current = Find(id.index, id.generation);
        if (!current || port >= current->inputs.size()) return;
        if (const auto source = current->inputs[port].source) ProcessFrames(*source, frame, speed, target);
    }
    node = Find(id.index, id.generation);
    // The inputs have run by now, so a mixer's behaviour works on what they did in this pass. A
    // paused node skips only its own call, not those of its inputs.
    if (!node || !node->behaviour || node->playState != PlayState::Playing) return;
    FrameData own = frame;
    own.effectiveSpeed = static_cast<float>(speed);
    node->behaviour->ProcessFrame(HandleOf(id), own, target);
}

AnimationPose EvaluationGraph::EvaluatePose(NodeId id, const AnimationPose& rest, int depth) {
    Node* node = Find(id.index, id.generation);
    // A missing node or an overlong chain contributes the rest pose, so its weight pulls towards
    // rest and not towards 0.
    if (!node || depth > MaxDepth) return rest;
    if (node->kind == NodeKind::AnimationClip) {
        // Starting from the rest pose keeps properties the clip does not animate at rest.
        AnimationPose pose = rest;
        if (node->clip) node->clip->SampleInto(node->time, pose);
        return pose;
    }
    // Every other kind blends its inputs by weight; what the weights leave over is the rest pose
    // (a property the rest pose lacks rests at 0).
    AnimationPose blended;
    float total = 0.0f;
    // Sampling only reads the graph, so `node` stays valid through the recursion.
    for (const Input& input : node->inputs) {
        if (!input.source || input.weight == 0.0f) continue;
        const AnimationPose pose = EvaluatePose(*input.source, rest, depth + 1);
        for (const auto& [name, value] : pose) blended[name] += value * input.weight;
        total += input.weight;
    }
    // With inputs of 4 at weight 0.5 and 8 at weight 0.25 and a rest value of 2, the result is 2 +
    // 2 + 0.25 * 2 = 4.5. Without weighted inputs it is the rest pose itself.
    for (const auto& [name, value] : rest) blended[name] += value * (1.0f - total);
    return blended;
}

void EvaluationGraph::WritePose(const Output& output) {
    Engine::Object* target = output.target.Get();
    Animator* animator = dynamic_cast<Animator*>(target);
    // The target may be the Animator or the scene object carrying it, the two kinds AnimationTrack
    // accepts.
    if (!animator) {
        if (auto* object = dynamic_cast<Engine::GameObject*>(target)) animator = object->GetComponent<Animator>();
    }
    if (!animator) return;
    const std::optional<NodeId> source = SourceOf(output);
    // With nothing connected, the animator keeps the pose it was last given.
    if (!source) return;
    animator->ApplyPose(EvaluatePose(*source, animator->RestPose(), 0));
}

// An output's port number selects an input of its source node: port 2 yields whatever feeds that
// node's input 2. A destroyed node, a port out of range and an unconnected input all give nullopt.
std::optional<EvaluationGraph::NodeId> EvaluationGraph::SourceOf(const Output& output) {
    Node* root = Find(output.source.index, output.source.generation);
    if (!root || output.sourcePort < 0 || output.sourcePort >= static_cast<int>(root->inputs.size())) {
        return std::nullopt;
    }
    return root->inputs[static_cast<std::size_t>(output.sourcePort)].source;
}

}  // namespace Platform::Sequence
