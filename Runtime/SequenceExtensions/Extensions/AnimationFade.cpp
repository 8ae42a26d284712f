/*
 * Blends from the clip that was playing to the live track after a segment change. Setup finds the
 * clip mixer below the output's root and places a fade mixer above it; Fade then copies the
 * playing clip to input 1 and restarts the timer, and UpdateLogic moves the two weights. Without a
 * valid fade mixer, Fade and UpdateLogic leave the graph alone.
 */
#include "Runtime/SequenceExtensions/Extensions/AnimationFade.h"

#include <algorithm>

#include "Platform/Engine/Engine.h"
#include "Platform/Sequence/SequenceError.h"

namespace ZentFrame::Sequence::Extensions {

using Platform::Sequence::GraphHandle;
using Platform::Sequence::GraphOutput;
using Platform::Sequence::NodeHandle;
using Platform::Sequence::NodeKind;
using Platform::Sequence::PlayState;
using Platform::Sequence::WrongNodeKindError;

namespace {

void RequireAnimationMixer(const NodeHandle& node) {
    if (!node.Is(NodeKind::AnimationMixer)) {
        throw WrongNodeKindError("the node in the clip mixer's place is not an animation mixer");
    }
}

}  // namespace

void AnimationFade::Setup(const GraphHandle& graph, const GraphOutput& output) {
    // The steps that can throw work on locals, and the members are assigned only after them, so a
    // failure leaves the old handles in use.
    Splice splice = SetupClipMixer(graph, output);
    NodeHandle fadeMixer = splice.fadeMixer.IsValid() ? splice.fadeMixer : SetupFadeMixer(graph, splice);
    _graph = graph;
    _animationOutput = output;
    _clipMixer = splice.clipMixer;
    _clipMixerParent = splice.clipMixerParent;
    _fadeMixer = fadeMixer;
}

AnimationFade::Splice AnimationFade::SetupClipMixer(const GraphHandle& graph, const GraphOutput& output) const {
    const int port = output.SourcePort();
    Splice splice;
    splice.clipMixerParent = graph.GetRootNode(0).GetInput(port).GetInput(0);
    NodeHandle below = splice.clipMixerParent.GetInput(0);
    // The clip mixer may sit directly below the parent or one node deeper. In the second case the
    // node between becomes the parent, since its input 0 is the one to splice.
    if (below.Is(NodeKind::AnimationMixer)) {
        splice.clipMixer = below;
    } else {
        splice.clipMixerParent = below;
        splice.clipMixer = below.GetInput(0);
    }
    RequireAnimationMixer(splice.clipMixer);
    // A repeated Setup meets its own fade mixer here; the real clip mixer is then that node's
    // input 0.
    if (IsOwnFadeMixer(splice.clipMixer)) {
        splice.fadeMixer = splice.clipMixer;
        splice.clipMixer = splice.fadeMixer.GetInput(0);
        RequireAnimationMixer(splice.clipMixer);
    }
    return splice;
}

NodeHandle AnimationFade::SetupFadeMixer(const GraphHandle& graph, Splice& splice) {
    NodeHandle fadeMixer = graph.CreateAnimationMixer(2);
    NodeHandle parent = splice.clipMixerParent;
    try {
        parent.DisconnectInput(0);
        graph.Connect(fadeMixer, 0, parent, 0);
        graph.Connect(splice.clipMixer, 0, fadeMixer, 0);
        fadeMixer.SetInputWeight(0, 1.0f);
    } catch (...) {
        // Put the track back as it was.
        fadeMixer.Destroy();
        // If DisconnectInput itself failed, the clip mixer is still attached and must not be
        // connected twice.
        if (!parent.GetInput(0).IsValid()) graph.Connect(splice.clipMixer, 0, parent, 0);
        throw;
    }
    std::erase_if(_madeFadeMixers, [](const NodeHandle& node) { return !node.IsValid(); });
    _madeFadeMixers.push_back(fadeMixer);
    return fadeMixer;
}

bool AnimationFade::IsOwnFadeMixer(const NodeHandle& node) const {
    return std::find(_madeFadeMixers.begin(), _madeFadeMixers.end(), node) != _madeFadeMixers.end();
}

void AnimationFade::Fade(bool needFade) {
    InsertClipSnapshot();
    _animationFadeTimer = 0.0f;
    // A switch without fade must not freeze a half-done fade: the live track gets full weight.
    if (!needFade && _fadeMixer.IsValid()) _fadeMixer.SetInputWeight(0, 1.0f);
    _needFade = needFade;
}

NodeHandle AnimationFade::FindLastPlayingClip() const {
    NodeHandle last;
    const int inputs = _clipMixer.InputCount();
    for (int i = 0; i < inputs; ++i) {
        NodeHandle input = _clipMixer.GetInput(i);
        if (!input.IsValid() || input.GetPlayState() != PlayState::Playing) continue;
        // Later inputs overwrite earlier ones: with inputs 0 and 2 playing, the clip on 2 is
        // returned. With none playing the result is a null handle.
        last = input.GetInput(0);
        if (!last.IsNull() && !last.Is(NodeKind::AnimationClip)) {
            throw WrongNodeKindError("a playing input of the clip mixer does not hold an animation clip node");
        }
    }
    return last;
}

void AnimationFade::InsertClipSnapshot() {
    if (!_graph.IsValid() || !_fadeMixer.IsValid()) return;
    NodeHandle last = FindLastPlayingClip();
    if (last.IsNull()) return;
    // The old snapshot has to free input 1 before the new one is connected there.
    if (_clipSnapshot.IsValid()) _clipSnapshot.Destroy();
    _clipSnapshot = _graph.CreateAnimationClipNode(last.GetAnimationClip());
    _graph.Connect(_clipSnapshot, 0, _fadeMixer, 1);
    _clipSnapshot.SetTime(last.Time());
    _fadeMixer.SetInputWeight(1, 0.0f);
}

void AnimationFade::UpdateLogic() {
    if (!_fadeMixer.IsValid() || !_needFade) return;
    // With the 0.2 duration, a timer of 0.05 gives 0.25 to the live track and 0.75 to the
    // snapshot. The timer advances after use, so the first update starts fully on the snapshot.
    const float weight = std::min(_animationFadeTimer / AnimationFadeDuration, 1.0f);
    _fadeMixer.SetInputWeight(0, weight);
    _fadeMixer.SetInputWeight(1, 1.0f - weight);
    _animationFadeTimer += Platform::Engine::Engine::Current().DeltaTime();
}

}  // namespace ZentFrame::Sequence::Extensions
