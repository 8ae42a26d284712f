// How the sequence extensions' track kinds are stored in a sequence's JSON
// (see SequenceAssetReader). The "asset" object of each clip:
//   TimeSegmentationTrack  {"mode": "None" | "Loop" | "Jump" | "Null", "next", "isFirst"}
//   AudioTriggerTrack      {"audioClip": {"name", "length"}, "audioSource": exposed name, "belongsToSegment"}
//   EventTriggerTrack      {"boundObject": exposed name, "methodName", "parameter", "belongsToSegment",
//                           "completeTrigger"}
//   ColorTriggerTrack      {"boundObject", "methodName", "color": [r, g, b, a], "intensity", "belongsToSegment"}
//   RadialBlurPostTrack    {"center": [x, y], "iterations", "intensity", "disappeared", "orderOffset"}
//   RgbDispersionPostTrack {"direction", "intensity", "orderOffset"}
//   BloomAdjusterTrack     {"tint": [r, g, b, a]}
// Fields left out keep the defaults of a new clip; colours and vectors take the
// forms of Platform/Math/MathJson.h.

#include <nlohmann/json.hpp>

#include "Platform/Math/MathJson.h"
#include "Platform/Sequence/SequenceAssetReader.h"
#include "Platform/Sequence/TrackReaders.h"
#include "Runtime/SequenceExtensions/Tracks/AudioTrigger/AudioTriggerTrack.h"
#include "Runtime/SequenceExtensions/Tracks/BloomAdjuster/BloomAdjusterTrack.h"
#include "Runtime/SequenceExtensions/Tracks/ColorTrigger/ColorTriggerTrack.h"
#include "Runtime/SequenceExtensions/Tracks/EventTrigger/EventTriggerTrack.h"
#include "Runtime/SequenceExtensions/Tracks/RadialBlurPost/RadialBlurPostTrack.h"
#include "Runtime/SequenceExtensions/Tracks/RgbDispersionPost/RgbDispersionPostTrack.h"
#include "Runtime/SequenceExtensions/Tracks/TimeSegmentation/TimeSegmentationTrack.h"

namespace ZentFrame::Sequence {
namespace {

using nlohmann::json;
using Platform::Sequence::SequenceAssetReader;
using Platform::Sequence::SequenceFormatError;
using Platform::Sequence::TrackAsset;

std::optional<std::string> OptionalText(const json& object, const char* key) {
    if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
    return object.at(key).get<std::string>();
}

Extensions::TimeSegmentMode ReadMode(const std::string& mode) {
    using Extensions::TimeSegmentMode;
    if (mode == "Null") return TimeSegmentMode::Null;
    if (mode == "None") return TimeSegmentMode::None;
    if (mode == "Loop") return TimeSegmentMode::Loop;
    if (mode == "Jump") return TimeSegmentMode::Jump;
    throw SequenceFormatError("unknown segment mode \"" + mode + "\"");
}

std::shared_ptr<TrackAsset> ReadSegments(const json& document) {
    return SequenceAssetReader::ReadTrack<Logic::TimeSegmentationTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Logic::TimeSegmentationClip>();
        clip->segment.mode = ReadMode(asset.value("mode", std::string("Null")));
        clip->segment.next = OptionalText(asset, "next");
        clip->segment.isFirst = asset.value("isFirst", false);
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadAudioTriggers(const json& document) {
    return SequenceAssetReader::ReadTrack<Logic::AudioTriggerTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Logic::AudioTriggerClip>();
        if (asset.contains("audioClip")) {
            const json& sound = asset.at("audioClip");
            clip->trigger.audioClip = std::make_shared<Platform::Audio::AudioClip>(sound.value("name", std::string()),
                                                                                   sound.value("length", 0.0));
        }
        clip->trigger.audioSource.exposedName = asset.value("audioSource", std::string());
        clip->trigger.belongsToSegment = OptionalText(asset, "belongsToSegment");
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadEventTriggers(const json& document) {
    return SequenceAssetReader::ReadTrack<Logic::EventTriggerTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Logic::EventTriggerClip>();
        clip->trigger.boundObject.exposedName = asset.value("boundObject", std::string());
        clip->trigger.methodName = asset.value("methodName", std::string());
        clip->trigger.parameter = asset.value("parameter", std::string());
        clip->trigger.belongsToSegment = OptionalText(asset, "belongsToSegment");
        clip->trigger.completeTrigger = asset.value("completeTrigger", false);
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadColorTriggers(const json& document) {
    return SequenceAssetReader::ReadTrack<Logic::ColorTriggerTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Logic::ColorTriggerClip>();
        clip->trigger.boundObject.exposedName = asset.value("boundObject", std::string());
        clip->trigger.methodName = asset.value("methodName", std::string());
        clip->trigger.color = asset.value("color", clip->trigger.color);
        clip->trigger.intensity = asset.value("intensity", 0.0f);
        clip->trigger.belongsToSegment = OptionalText(asset, "belongsToSegment");
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadRadialBlur(const json& document) {
    return SequenceAssetReader::ReadTrack<EffectPost::RadialBlurPostTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<EffectPost::RadialBlurPostClip>();
        auto& p = clip->properties;
        p.center = asset.value("center", p.center);
        p.iterations = asset.value("iterations", p.iterations);
        p.intensity = asset.value("intensity", p.intensity);
        p.disappeared = asset.value("disappeared", p.disappeared);
        p.orderOffset = asset.value("orderOffset", p.orderOffset);
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadDispersion(const json& document) {
    return SequenceAssetReader::ReadTrack<EffectPost::RgbDispersionPostTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<EffectPost::RgbDispersionPostClip>();
        auto& p = clip->properties;
        p.direction = asset.value("direction", p.direction);
        p.intensity = asset.value("intensity", p.intensity);
        p.orderOffset = asset.value("orderOffset", p.orderOffset);
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadBloom(const json& document) {
    return SequenceAssetReader::ReadTrack<Volumes::BloomAdjusterTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Volumes::BloomAdjusterClip>();
        clip->properties.tint = asset.value("tint", clip->properties.tint);
        return clip;
    });
}

SEQUENCE_REGISTER_TRACK_READER("TimeSegmentationTrack", ReadSegments);
SEQUENCE_REGISTER_TRACK_READER("AudioTriggerTrack", ReadAudioTriggers);
SEQUENCE_REGISTER_TRACK_READER("EventTriggerTrack", ReadEventTriggers);
SEQUENCE_REGISTER_TRACK_READER("ColorTriggerTrack", ReadColorTriggers);
SEQUENCE_REGISTER_TRACK_READER("RadialBlurPostTrack", ReadRadialBlur);
SEQUENCE_REGISTER_TRACK_READER("RgbDispersionPostTrack", ReadDispersion);
SEQUENCE_REGISTER_TRACK_READER("BloomAdjusterTrack", ReadBloom);

}  // namespace
}  // namespace ZentFrame::Sequence
