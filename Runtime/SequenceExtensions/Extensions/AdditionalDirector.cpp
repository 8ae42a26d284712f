/*
 * Drives named segments by polling the director's time: Awake fills the segment and trigger
 * tables, OnEnable takes the graph and hooks up the fade, and Update checks the current segment's
 * end before running its triggers. Awake must come first, because the other steps reach the
 * director through the reference it stores. A change of segment, by the game or by a Jump, goes
 * through Play(segment, needFade), which keeps table, time, fade and triggers in step.
 */
#include "Runtime/SequenceExtensions/Extensions/AdditionalDirector.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Sequence/SequenceAsset.h"
#include "Platform/Sequence/TrackAsset.h"
#include "Runtime/SequenceExtensions/Tracks/TimeSegmentation/TimeSegmentationTrack.h"

namespace ZentFrame::Sequence::Extensions {

using Platform::Sequence::SequenceDirector;

ENGINE_REGISTER_COMPONENT(AdditionalDirector, "ZentFrame.Sequence.Extensions.AdditionalDirector");

void AdditionalDirector::Awake() { SetupFromAsset(); }

void AdditionalDirector::OnEnable() { SetupFromGraph(); }

SequenceDirector& AdditionalDirector::Director() const { return *_director; }

void AdditionalDirector::SetupFromAsset() {
    _director = GetComponent<SequenceDirector>();  // added first: a required component
    const auto asset = std::dynamic_pointer_cast<Platform::Sequence::SequenceAsset>(Director().Asset());
    // Another kind of asset, or none, leaves the tables as they were.
    if (!asset) return;
    const Logic::TimeSegmentationTrack* segmentTrack = nullptr;
    const Logic::AudioTriggerTrack* audioTrack = nullptr;
    const Logic::EventTriggerTrack* eventTrack = nullptr;
    const Logic::ColorTriggerTrack* colorTrack = nullptr;
    // If several tracks have the same kind, the last one is used; a kind with no track passes null
    // to its set-up below.
    for (int i = 0; i < asset->OutputTrackCount(); ++i) {
        const Platform::Sequence::TrackAsset* track = asset->GetOutputTrack(i).get();
        if (auto* segments = dynamic_cast<const Logic::TimeSegmentationTrack*>(track)) {
            segmentTrack = segments;
        } else if (auto* audio = dynamic_cast<const Logic::AudioTriggerTrack*>(track)) {
            audioTrack = audio;
        } else if (auto* events = dynamic_cast<const Logic::EventTriggerTrack*>(track)) {
            eventTrack = events;
        } else if (auto* colours = dynamic_cast<const Logic::ColorTriggerTrack*>(track)) {
            colorTrack = colours;
        }
    }
    _timeSegmentation.SetupTimeSegmentData(segmentTrack);
    _audioTrigger.SetupTriggerData(audioTrack);
    _eventTrigger.SetupTriggerData(eventTrack);
    _colorTrigger.SetupTriggerData(colorTrack);
}

void AdditionalDirector::SetupFromGraph() {
    SequenceDirector& director = Director();
    if (!director.PlayOnAwake()) {
        // Builds the graph without advancing the time.
        director.Play();
        director.Pause();
    }
    _graph = director.Graph();
    SetupTargetOutputs();
}

void AdditionalDirector::SetupTargetOutputs() {
    if (!_graph.IsValid()) return;
    for (int i = 0; i < _graph.OutputCount(); ++i) {
        const Platform::Sequence::GraphOutput output = _graph.GetOutput(i);
        if (!output.IsAnimationOutput()) continue;
        const auto track = output.ReferenceObject();
        if (track && track->Name() == TargetTrackName) _targetAnimationFade.Setup(_graph, output);
    }
}

void AdditionalDirector::Update() {
    // The fade comes before the check for a current segment, so it advances in either case.
    _targetAnimationFade.UpdateLogic();
    const TimeSegment segment = _timeSegmentation.GetCurrentSegment();
    // Null mode means that no segment is current; returning here also protects the dereference of
    // its name below.
    if (segment.mode == TimeSegmentMode::Null) return;
    UpdateSegmentLogic(segment);
    UpdateLogicTriggers(*segment.name);
}

void AdditionalDirector::UpdateSegmentLogic(const TimeSegment& segment) {
    SequenceDirector& director = Director();
    // A time equal to the end counts as reached. For a segment from 2.0 to 5.0, a frame at 4.9
    // returns here; at 5.1 a Loop goes back to 2.0, while the default case goes to 5.0 and pauses.
    if (director.Time() < segment.end) return;
    switch (segment.mode) {
        case TimeSegmentMode::Jump: {
            const TimeSegment next = _timeSegmentation.GetSegment(segment.next);
            Play(next.name, true);
            break;
        }
        case TimeSegmentMode::Loop:
            director.SetTime(segment.start);
            // Without the reset the triggers would stay fired from the first round. Loop does not
            // use Play, so it brings no completion events and no fade.
            ResetTriggers(*segment.name);
            break;
        default:
            director.SetTime(segment.end);
            director.Pause();
            break;
    }
}

void AdditionalDirector::UpdateLogicTriggers(const std::string& segment) {
    SequenceDirector& director = Director();
    _audioTrigger.UpdateLogic(director, segment);
    _eventTrigger.UpdateLogic(director, segment);
    _colorTrigger.UpdateLogic(director, segment);
}

void AdditionalDirector::ResetTriggers(const std::string& segment) {
    _audioTrigger.ResetTrigger(segment);
    _eventTrigger.ResetTrigger(segment);
    _colorTrigger.ResetTrigger(segment);
}

void AdditionalDirector::CompleteTriggers(const std::string& segment) {
    _eventTrigger.CompleteTrigger(Director(), segment);
}

void AdditionalDirector::Play() { Play(_timeSegmentation.GetFirstSegment().name, false); }

void AdditionalDirector::Play(const std::optional<std::string>& segment, bool needFade) {
    if (!_timeSegmentation.CheckSegment(segment)) return;
    const TimeSegment current = _timeSegmentation.GetCurrentSegment();
    // Pending events fire while the old segment is still current and the director still stands at
    // its old time. Playing the current segment again takes this path too.
    if (current.mode != TimeSegmentMode::Null) CompleteTriggers(*current.name);

    _timeSegmentation.Enter(segment);
    SequenceDirector& director = Director();
    director.SetTime(_timeSegmentation.GetCurrentSegment().start);
    // A segment held at its end has left the director paused, so setting the time alone would not
    // resume it.
    director.Play();
    // Before anything evaluates again, so the snapshot holds the clip that played before the change.
    _targetAnimationFade.Fade(needFade);
    ResetTriggers(*segment);
}

float AdditionalDirector::GetSegmentDuration(const std::optional<std::string>& segment) const {
    return _timeSegmentation.GetSegmentDuration(segment);
}

void AdditionalDirector::SetSpeed(float scale) {
    // The speed is set on the graph's first root. Without a valid graph the value is not
    // remembered, so the call has no effect.
    if (_graph.IsValid()) _graph.GetRootNode(0).SetSpeed(static_cast<double>(scale));
}

}  // namespace ZentFrame::Sequence::Extensions
