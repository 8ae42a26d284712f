#include "Tests/Support/SequenceBuilder.h"

#include "Platform/Sequence/AnimationClipAsset.h"

namespace TestSupport {

using namespace ZentFrame::Sequence;

std::shared_ptr<Platform::Sequence::AnimationClip> LinearAnimation(std::string name, std::string property,
                                                                   float from, float to, float length) {
    auto clip = std::make_shared<Platform::Sequence::AnimationClip>(std::move(name));
    clip->SetCurve(std::move(property), Platform::Math::AnimationCurve::Linear(0.0f, from, length, to));
    return clip;
}

SequenceBuilder::SequenceBuilder(std::string name)
    : asset_(std::make_shared<Platform::Sequence::SequenceAsset>(std::move(name))) {}

std::shared_ptr<Logic::TimeSegmentationTrack> SequenceBuilder::SegmentTrack() {
    if (!segments_) segments_ = asset_->CreateTrack<Logic::TimeSegmentationTrack>("Segments");
    return segments_;
}

std::shared_ptr<Logic::EventTriggerTrack> SequenceBuilder::EventTrack() {
    if (!events_) events_ = asset_->CreateTrack<Logic::EventTriggerTrack>("Events");
    return events_;
}

std::shared_ptr<Logic::ColorTriggerTrack> SequenceBuilder::ColorTrack() {
    if (!colours_) colours_ = asset_->CreateTrack<Logic::ColorTriggerTrack>("Colours");
    return colours_;
}

std::shared_ptr<Logic::AudioTriggerTrack> SequenceBuilder::AudioTrack() {
    if (!audio_) audio_ = asset_->CreateTrack<Logic::AudioTriggerTrack>("Audio");
    return audio_;
}

std::shared_ptr<Platform::Sequence::AnimationTrack> SequenceBuilder::AnimationTrackNamed(const std::string& name) {
    for (const auto& track : animations_) {
        if (track->Name() == name) return track;
    }
    animations_.push_back(asset_->CreateTrack<Platform::Sequence::AnimationTrack>(name));
    return animations_.back();
}

SequenceBuilder& SequenceBuilder::Segment(std::string name, double start, double end, Mode mode,
                                          std::optional<std::string> next, bool first) {
    auto clip = std::make_shared<Logic::TimeSegmentationClip>();
    clip->segment.mode = mode;
    clip->segment.next = std::move(next);
    clip->segment.isFirst = first;
    SegmentTrack()->AddClip(clip, start, end - start, std::move(name));
    return *this;
}

SequenceBuilder& SequenceBuilder::Event(std::string segment, double time, std::string target, std::string method,
                                        std::string parameter, bool completeTrigger) {
    auto clip = std::make_shared<Logic::EventTriggerClip>();
    clip->trigger.boundObject.exposedName = std::move(target);
    clip->trigger.methodName = std::move(method);
    clip->trigger.parameter = std::move(parameter);
    clip->trigger.belongsToSegment = std::move(segment);
    clip->trigger.completeTrigger = completeTrigger;
    EventTrack()->AddClip(clip, time, 0.1, clip->trigger.methodName);
    return *this;
}

SequenceBuilder& SequenceBuilder::Color(std::string segment, double time, std::string target, std::string method,
                                        Platform::Math::Color color, float intensity) {
    auto clip = std::make_shared<Logic::ColorTriggerClip>();
    clip->trigger.boundObject.exposedName = std::move(target);
    clip->trigger.methodName = std::move(method);
    clip->trigger.color = color;
    clip->trigger.intensity = intensity;
    clip->trigger.belongsToSegment = std::move(segment);
    ColorTrack()->AddClip(clip, time, 0.1, clip->trigger.methodName);
    return *this;
}

SequenceBuilder& SequenceBuilder::Audio(std::string segment, double time, std::string source,
                                        std::shared_ptr<const Platform::Audio::AudioClip> clip) {
    auto trigger = std::make_shared<Logic::AudioTriggerClip>();
    trigger->trigger.audioSource.exposedName = std::move(source);
    trigger->trigger.audioClip = std::move(clip);
    trigger->trigger.belongsToSegment = std::move(segment);
    AudioTrack()->AddClip(trigger, time, 0.1, "Audio");
    return *this;
}

SequenceBuilder& SequenceBuilder::Animation(std::string track,
                                            std::shared_ptr<const Platform::Sequence::AnimationClip> clip,
                                            double start, double duration, double easeIn, double easeOut) {
    const std::string name = clip ? clip->Name() : std::string();
    auto& added = AnimationTrackNamed(track)->AddClip(
        std::make_shared<Platform::Sequence::AnimationClipAsset>(std::move(clip)), start, duration, name);
    added.easeInDuration = easeIn;
    added.easeOutDuration = easeOut;
    return *this;
}

}  // namespace TestSupport
