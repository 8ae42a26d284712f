#pragma once
// Authors a sequence in a few lines for tests: segments, audio, event and
// colour triggers, animation tracks (one named "Target" for the cross-fade)
// and any other track kind with its clips (effect clips...). Trigger targets are exposed references named as
// given; a SequenceStage binds those names to scene objects.
//
//   auto asset = SequenceBuilder()
//       .Segment("Intro", 0, 1, TimeSegmentMode::Jump, "Loop", true)
//       .Segment("Loop", 1, 2, TimeSegmentMode::Loop)
//       .Event("Loop", 1.5, "Receiver", "Beat", "1")
//       .Build();

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Math/Color.h"
#include "Platform/Sequence/AnimationClip.h"
#include "Platform/Sequence/AnimationTrack.h"
#include "Platform/Sequence/SequenceAsset.h"
#include "Runtime/SequenceExtensions/Extensions/TimeSegmentMode.h"
#include "Runtime/SequenceExtensions/Tracks/AudioTrigger/AudioTriggerTrack.h"
#include "Runtime/SequenceExtensions/Tracks/ColorTrigger/ColorTriggerTrack.h"
#include "Runtime/SequenceExtensions/Tracks/EventTrigger/EventTriggerTrack.h"
#include "Runtime/SequenceExtensions/Tracks/TimeSegmentation/TimeSegmentationTrack.h"

namespace TestSupport {

// A clip that animates one property in a straight line over [0, length].
std::shared_ptr<Platform::Sequence::AnimationClip> LinearAnimation(std::string name, std::string property,
                                                                   float from, float to, float length);

class SequenceBuilder {
public:
    using Mode = ZentFrame::Sequence::Extensions::TimeSegmentMode;

    explicit SequenceBuilder(std::string name = "Sequence");

    SequenceBuilder& Segment(std::string name, double start, double end, Mode mode,
                             std::optional<std::string> next = std::nullopt, bool first = false);
    SequenceBuilder& Event(std::string segment, double time, std::string target, std::string method,
                           std::string parameter, bool completeTrigger = false);
    SequenceBuilder& Color(std::string segment, double time, std::string target, std::string method,
                           Platform::Math::Color color, float intensity = 0.0f);
    SequenceBuilder& Audio(std::string segment, double time, std::string source,
                           std::shared_ptr<const Platform::Audio::AudioClip> clip);
    // A clip on the animation track `track` (made on first use), easing in and out as given.
    SequenceBuilder& Animation(std::string track, std::shared_ptr<const Platform::Sequence::AnimationClip> clip,
                               double start, double duration, double easeIn = 0.0, double easeOut = 0.0);

    // Every track after the ones made so far, in the order made.
    template <class T, class... Args>
    std::shared_ptr<T> AddTrack(Args&&... args) {
        return asset_->CreateTrack<T>(std::forward<Args>(args)...);
    }

    // A new TClip (an effect clip, say) on `track`, set up by `configure` first.
    template <class TClip>
    static Platform::Sequence::SequenceClip& AddClip(Platform::Sequence::TrackAsset& track, double start,
                                                     double duration, std::function<void(TClip&)> configure = {}) {
        auto clip = std::make_shared<TClip>();
        if (configure) configure(*clip);
        return track.AddClip(clip, start, duration);
    }

    std::shared_ptr<ZentFrame::Sequence::Logic::TimeSegmentationTrack> SegmentTrack();
    std::shared_ptr<ZentFrame::Sequence::Logic::EventTriggerTrack> EventTrack();
    std::shared_ptr<ZentFrame::Sequence::Logic::ColorTriggerTrack> ColorTrack();
    std::shared_ptr<ZentFrame::Sequence::Logic::AudioTriggerTrack> AudioTrack();
    std::shared_ptr<Platform::Sequence::AnimationTrack> AnimationTrackNamed(const std::string& name);

    std::shared_ptr<Platform::Sequence::SequenceAsset> Build() const { return asset_; }

private:
    std::shared_ptr<Platform::Sequence::SequenceAsset> asset_;
    std::shared_ptr<ZentFrame::Sequence::Logic::TimeSegmentationTrack> segments_;
    std::shared_ptr<ZentFrame::Sequence::Logic::EventTriggerTrack> events_;
    std::shared_ptr<ZentFrame::Sequence::Logic::ColorTriggerTrack> colours_;
    std::shared_ptr<ZentFrame::Sequence::Logic::AudioTriggerTrack> audio_;
    std::vector<std::shared_ptr<Platform::Sequence::AnimationTrack>> animations_;
};

}  // namespace TestSupport
