/*
 * Turns an authored list of tracks into nodes, outputs and schedules of an evaluation graph.
 * Populate makes the root first, then for each track has BuildTrack create the mixer and clip
 * nodes, feeds the result into the root input with the track's index, and registers an output and
 * a schedule. Port numbers tie these together: root input i belongs to track i, and mixer input j
 * to clip j.
 */
#include "Platform/Sequence/SequenceAsset.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Sequence/ClipAsset.h"
#include "Platform/Sequence/EvaluationGraph.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Platform/Sequence/TrackAsset.h"

namespace Platform::Sequence {
namespace {

// Connects `source` to input `port` of `destination` at full weight.
void Feed(GraphHandle& graph, const NodeHandle& source, NodeHandle destination, int port) {
    graph.Connect(source, 0, destination, port);
    // Connecting leaves the input's weight alone, and a new input starts at 0, so the weight must
    // be set separately.
    destination.SetInputWeight(port, 1.0f);
}

struct BuiltTrack {
    NodeHandle top;    // what the root's input carries
    NodeHandle mixer;  // the node whose inputs carry the clips
};

BuiltTrack BuildTrack(EvaluationGraph& nodes, const TrackAsset& track, Engine::GameObject& owner) {
    GraphHandle graph = nodes.Handle();
    const auto& clips = track.Clips();
    const bool animation = track.Output() == OutputKind::Animation;
    NodeHandle mixer = track.CreateMixer(graph, owner, static_cast<int>(clips.size()));
    for (std::size_t i = 0; i < clips.size(); ++i) {
        NodeHandle node = clips[i].asset ? clips[i].asset->CreateNode(graph, owner) : NodeHandle();
        if (animation) {
            // The slot is made even when the clip yields no node, so the mixer input still holds a
            // slot, with its own input empty.
            NodeHandle slot = nodes.CreateNode(NodeKind::ClipSlot, 1);
            if (node.IsValid()) Feed(graph, node, slot, 0);
            node = slot;
        }
        // Connected without Feed, so the weight is left for the track's schedule to set. A clip
        // without a node does not shift later ones: if clip 1 of three yields none on a script
        // track, ports 0 and 2 are filled.
        if (node.IsValid() && mixer.IsValid()) graph.Connect(node, 0, mixer, static_cast<int>(i));
    }
    if (!animation) return {mixer, mixer};
    NodeHandle lower = nodes.CreateNode(NodeKind::AnimationStage, 1);
    NodeHandle upper = nodes.CreateNode(NodeKind::AnimationStage, 1);
    if (mixer.IsValid()) Feed(graph, mixer, lower, 0);
    Feed(graph, lower, upper, 0);
    return {upper, mixer};
}

}  // namespace

void SequenceAsset::AddTrack(std::shared_ptr<TrackAsset> track) {
    // Duration and Populate dereference the stored tracks without a null check, so null is refused
    // here.
    if (!track) throw std::invalid_argument("a sequence cannot hold a missing track");
    tracks_.push_back(std::move(track));
}

double SequenceAsset::Duration() const {
    double duration = 0.0;
    for (const auto& track : tracks_) {
        // Takes the latest end, not the sum: clips ending at 2.0 and 5.5 give 5.5, whatever their
        // order or gaps.
        for (const SequenceClip& clip : track->Clips()) duration = std::max(duration, clip.End());
    }
    return duration;
}

void SequenceAsset::Populate(EvaluationGraph& graph, SequenceDirector& director) const {
    GraphHandle handle = graph.Handle();
    NodeHandle root = graph.CreateNode(NodeKind::Root, OutputTrackCount());
    graph.AddRoot(root);
    for (int port = 0; port < OutputTrackCount(); ++port) {
        const std::shared_ptr<TrackAsset>& track = tracks_[static_cast<std::size_t>(port)];
        const BuiltTrack built = BuildTrack(graph, *track, director.gameObject());
        // A track without a valid top node leaves its root port empty, yet still gets its output
        // and schedule below.
        if (built.top.IsValid()) Feed(handle, built.top, root, port);
        graph.AddOutput(track->Output(), track, root, port, director.GetGenericBinding(*track));
        // The schedule gets the mixer, not the top, because the clips sit on the mixer's inputs.
        // The last argument must match BuildTrack's condition for adding slots.
        graph.AddTrackSchedule(built.mixer, track->Clips(), track->Output() == OutputKind::Animation);
    }
}

}  // namespace Platform::Sequence
