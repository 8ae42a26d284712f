#pragma once
// AdditionalDirector: plays the sequence of the SequenceDirector on its object
// in named segments, taken from the sequence's segment track. One segment is
// current at a time; when the director's time reaches its end the segment is
// held (None), looped (Loop) or replaced by its `next` (Jump). While a segment
// is current its audio, event and colour triggers run every frame; leaving it
// through Play fires its pending completion events; every change of segment
// cross-fades the animation track named "Target".
//
// The game code drives it with Play, Play(segment, needFade),
// GetSegmentDuration and SetSpeed. Awake (the wake-up set-up) is public: run it
// again after giving the director another asset to reload the tables.
//
// Authoring faults are errors: two segments with one name, a Jump to a missing
// segment, a trigger target that resolves to nothing, Play without a first
// segment. A name the table does not hold makes Play return without change.

#include <optional>
#include <string>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/ComponentTraits.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Sequence/GraphHandle.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Runtime/SequenceExtensions/Extensions/AnimationFade.h"
#include "Runtime/SequenceExtensions/Extensions/AudioTrigger.h"
#include "Runtime/SequenceExtensions/Extensions/ColorTrigger.h"
#include "Runtime/SequenceExtensions/Extensions/EventTrigger.h"
#include "Runtime/SequenceExtensions/Extensions/TimeSegmentation.h"

namespace ZentFrame::Sequence::Extensions {

class AdditionalDirector : public Platform::Engine::Component {
public:
    using RequiredComponents = Platform::Engine::RequireComponents<Platform::Sequence::SequenceDirector>;
    static constexpr const char* TargetTrackName = "Target";

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Plays the segment marked first, without fade.
    void Play();
    void Play(const std::optional<std::string>& segment, bool needFade);
    float GetSegmentDuration(const std::optional<std::string>& segment) const;
    void SetSpeed(float scale);

private:
    void SetupFromAsset();
    void SetupFromGraph();
    void SetupTargetOutputs();
    void UpdateSegmentLogic(const TimeSegment& segment);
    void UpdateLogicTriggers(const std::string& segment);
    void ResetTriggers(const std::string& segment);
    void CompleteTriggers(const std::string& segment);
    Platform::Sequence::SequenceDirector& Director() const;

    Platform::Engine::Ref<Platform::Sequence::SequenceDirector> _director;
    Platform::Sequence::GraphHandle _graph;
    AnimationFade _targetAnimationFade;
    TimeSegmentation _timeSegmentation;
    AudioTrigger _audioTrigger;
    EventTrigger _eventTrigger;
    ColorTrigger _colorTrigger;
};

}  // namespace ZentFrame::Sequence::Extensions
