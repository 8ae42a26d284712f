/*
 * Builds the "Groove" sequence in code, plays it on the component's own object and counts the
 * beats that come back through TriggerCallbackString. Two paths lead to FinishShowing: enough
 * beats, or Update running out of time. The flag shown_ makes the first of them count and the
 * other do nothing. Callbacks given to WhenShown wait in a list until then.
 */
#include "Samples/GameModule/SequenceShowcase.h"

#include <memory>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Sequence/SequenceAsset.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Runtime/SequenceExtensions/Extensions/AdditionalDirector.h"
#include "Runtime/SequenceExtensions/Tracks/EventTrigger/EventTriggerTrack.h"
#include "Runtime/SequenceExtensions/Tracks/TimeSegmentation/TimeSegmentationTrack.h"

namespace DemoGame {

using Platform::Engine::Log;
using namespace ZentFrame::Sequence;

ENGINE_REGISTER_COMPONENT(SequenceShowcase, "DemoGame.SequenceShowcase");

namespace {

constexpr const char* GameReference = "Game";

// Takes the end time while the track wants a length, so Groove from 0.25 to 0.75 is added with a
// duration of 0.5.
void AddSegment(Logic::TimeSegmentationTrack& track, const char* name, double start, double end,
                Extensions::TimeSegmentMode mode, std::optional<std::string> next, bool first) {
    auto clip = std::make_shared<Logic::TimeSegmentationClip>();
    clip->segment.mode = mode;
    clip->segment.next = std::move(next);
    clip->segment.isFirst = first;
    track.AddClip(clip, start, end - start, name);
}

// Intro [0, 0.25) jumps to Groove [0.25, 0.75), which loops; a beat at 0.5 in every groove.
std::shared_ptr<Platform::Sequence::SequenceAsset> GrooveSequence() {
    auto asset = std::make_shared<Platform::Sequence::SequenceAsset>("Groove");
    auto segments = asset->CreateTrack<Logic::TimeSegmentationTrack>("Segments");
    AddSegment(*segments, "Intro", 0.0, 0.25, Extensions::TimeSegmentMode::Jump, "Groove", true);
    AddSegment(*segments, "Groove", 0.25, 0.75, Extensions::TimeSegmentMode::Loop, std::nullopt, false);
    auto beat = std::make_shared<Logic::EventTriggerClip>();
    // The clip knows its target only by this exposed name; Awake binds the same name to the game
    // object.
    beat->trigger.boundObject.exposedName = GameReference;
    beat->trigger.methodName = "Beat";
    beat->trigger.parameter = "groove";
    beat->trigger.belongsToSegment = "Groove";
    // The beat lies inside Groove. At normal speed the first comes 0.5 s in, and the loop back to
    // 0.25 brings the next about 1.0 s in, well within ShowTimeLimit.
    asset->CreateTrack<Logic::EventTriggerTrack>("Events")->AddClip(beat, 0.5, 0.05, "Beat");
    return asset;
}

}  // namespace

void SequenceShowcase::Awake() {
    auto& director = gameObject().AddComponent<Platform::Sequence::SequenceDirector>();
    // Playing on awake is turned off so that nothing starts before the asset and the "Game"
    // reference are set; playback is started through the AdditionalDirector below.
    director.SetPlayOnAwake(false);
    director.SetAsset(GrooveSequence());
    director.SetReferenceValue(GameReference, &gameObject());
    gameObject().AddComponent<Extensions::AdditionalDirector>().Play();
    Log::Info("[DemoGame] sequence \"Groove\" plays: intro, then a looping groove");
}

// Other method names are ignored. The groove goes on looping, so beats after the second are still
// counted and logged, but FinishShowing then returns at once.
void SequenceShowcase::TriggerCallbackString(const std::string& methodName, const std::string& parameter) {
    if (methodName != "Beat") return;
    ++beats_;
    Log::Info("[DemoGame] sequence beat " + std::to_string(beats_) + " (" + parameter + ")");
    if (beats_ >= BeatsToShow) FinishShowing();
}

// Adds up frame times only until the sequence counts as shown, so the warning can appear at most
// once.
void SequenceShowcase::Update() {
    if (shown_) return;
    elapsed_ += Platform::Engine::Engine::Current().DeltaTime();
    if (elapsed_ < ShowTimeLimit) return;
    Log::Warning("[DemoGame] the sequence's beats did not come in time");
    FinishShowing();
}

void SequenceShowcase::WhenShown(std::function<void()> shown) {
    if (shown_) {
        shown();
        return;
    }
    waiting_.push_back(std::move(shown));
}

void SequenceShowcase::FinishShowing() {
    if (shown_) return;
    shown_ = true;
    // The list is emptied before the callbacks run. As shown_ is already true, a callback that
    // calls WhenShown again is run at once and does not change the list being walked.
    for (auto& shown : std::exchange(waiting_, {})) shown();
}

}  // namespace DemoGame
