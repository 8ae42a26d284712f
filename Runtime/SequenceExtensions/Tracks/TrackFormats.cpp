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
#include "Platform/Json/JsonFields.h"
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
using Platform::Json::JsonFields;
using Platform::Sequence::SequenceFormatError;
using Platform::Sequence::TrackAsset;

// Compares the exact spelling, case included, so "loop" is rejected although "Loop" is known. An
// unknown word throws with the word quoted instead of falling back to some mode. A mode added to
// the enum needs a line here before a sequence can name it.
Extensions::TimeSegmentMode ReadMode(const std::string& mode) {
    using Extensions::TimeSegmentMode;
    if (mode == "Null") return TimeSegmentMode::Null;
    if (mode == "None") return TimeSegmentMode::None;
    if (mode == "Loop") return TimeSegmentMode::Loop;
    if (mode == "Jump") return TimeSegmentMode::Jump;
    throw SequenceFormatError("unknown segment mode \"" + mode + "\"");
}

// ReadTrack gets the whole track document, while the lambda turns the "asset" object of one clip
// into a typed clip. The lambda never sees the clip's name or times, so it cannot set them. The
// readers below all have this shape.
std::shared_ptr<TrackAsset> ReadSegments(const json& document) {
    return SequenceAssetReader::ReadTrack<Logic::TimeSegmentationTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Logic::TimeSegmentationClip>();
        // A left-out mode becomes the text "Null" and passes through ReadMode like an authored
        // one, giving TimeSegmentMode::Null and not None, which is a separate mode.
        clip->segment.mode = ReadMode(JsonFields::Text(asset, "mode", "Null"));
        clip->segment.next = JsonFields::OptionalText(asset, "next");
        clip->segment.isFirst = JsonFields::Flag(asset, "isFirst", false);
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadAudioTriggers(const json& document) {
    return SequenceAssetReader::ReadTrack<Logic::AudioTriggerTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Logic::AudioTriggerClip>();
        // Without "audioClip" the pointer keeps the value it has in a new clip, and the source and
        // segment are still read. When it is there, a new AudioClip is made for this trigger
        // alone, so two triggers that name the same sound hold two objects.
        if (JsonFields::Present(asset, "audioClip")) {
            const json& sound = JsonFields::Object(asset, "audioClip");
            // The sound is described by name and length only; a length left out counts as 0.0.
            clip->trigger.audioClip = std::make_shared<Platform::Audio::AudioClip>(
                JsonFields::Text(sound, "name"), JsonFields::Number(sound, "length", 0.0));
        }
        // Only the exposed name is stored here; the object it stands for is not looked up while
        // reading.
        clip->trigger.audioSource.exposedName = JsonFields::Text(asset, "audioSource");
        // Kept as text and not compared with the segment clips, because each track is read on its
        // own and the reader has no view of the segment track.
        clip->trigger.belongsToSegment = JsonFields::OptionalText(asset, "belongsToSegment");
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadEventTriggers(const json& document) {
    return SequenceAssetReader::ReadTrack<Logic::EventTriggerTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Logic::EventTriggerClip>();
        // As with the audio source, the target is recorded by its exposed name and methodName
        // stays plain text, so reading a trigger neither finds the object nor calls anything on
        // it.
        clip->trigger.boundObject.exposedName = JsonFields::Text(asset, "boundObject");
        clip->trigger.methodName = JsonFields::Text(asset, "methodName");
        clip->trigger.parameter = JsonFields::Text(asset, "parameter");
        clip->trigger.belongsToSegment = JsonFields::OptionalText(asset, "belongsToSegment");
        // Has to be asked for: a trigger that leaves the flag out gets false.
        clip->trigger.completeTrigger = JsonFields::Flag(asset, "completeTrigger", false);
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadColorTriggers(const json& document) {
    return SequenceAssetReader::ReadTrack<Logic::ColorTriggerTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Logic::ColorTriggerClip>();
        clip->trigger.boundObject.exposedName = JsonFields::Text(asset, "boundObject");
        clip->trigger.methodName = JsonFields::Text(asset, "methodName");
        // The new clip's own colour is handed in as the fallback, so its default is declared with
        // the trigger data and not repeated here.
        clip->trigger.color = JsonFields::Value(asset, "color", clip->trigger.color);
        clip->trigger.intensity = JsonFields::Float(asset, "intensity", 0.0f);
        clip->trigger.belongsToSegment = JsonFields::OptionalText(asset, "belongsToSegment");
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadRadialBlur(const json& document) {
    return SequenceAssetReader::ReadTrack<EffectPost::RadialBlurPostTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<EffectPost::RadialBlurPostClip>();
        // Must be a reference: the assignments below have to reach the clip that is returned, and
        // a copy would be lost with the lambda.
        auto& p = clip->properties;
        // Each read passes the field's present value as its fallback, so the defaults live in
        // RadialBlurPostBehaviour alone. For example {"iterations": 8} gives 8 iterations and
        // leaves the centre at (0.5, 0.5) and the intensity at 0.2.
        p.center = JsonFields::Value(asset, "center", p.center);
        p.iterations = JsonFields::Integer(asset, "iterations", p.iterations);
        p.intensity = JsonFields::Float(asset, "intensity", p.intensity);
        p.disappeared = JsonFields::Float(asset, "disappeared", p.disappeared);
        p.orderOffset = JsonFields::Integer(asset, "orderOffset", p.orderOffset);
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadDispersion(const json& document) {
    return SequenceAssetReader::ReadTrack<EffectPost::RgbDispersionPostTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<EffectPost::RgbDispersionPostClip>();
        auto& p = clip->properties;
        // Same fallback scheme as ReadRadialBlur: {"direction": 0.5} changes the direction and
        // keeps intensity 0.1 and orderOffset 0.
        p.direction = JsonFields::Float(asset, "direction", p.direction);
        p.intensity = JsonFields::Float(asset, "intensity", p.intensity);
        p.orderOffset = JsonFields::Integer(asset, "orderOffset", p.orderOffset);
        return clip;
    });
}

std::shared_ptr<TrackAsset> ReadBloom(const json& document) {
    return SequenceAssetReader::ReadTrack<Volumes::BloomAdjusterTrack>(document, [](const json& asset) {
        auto clip = std::make_shared<Volumes::BloomAdjusterClip>();
        // The present tint doubles as the fallback, so an asset without "tint" leaves the clip as
        // it was constructed.
        clip->properties.tint = JsonFields::Value(asset, "tint", clip->properties.tint);
        return clip;
    });
}

// The text is the track kind as stored sequences name it, so changing one cuts off the sequences
// already saved with it. The readers have internal linkage, which makes these lines their only
// link to the outside: a new track kind needs both a reader above and a line here.
SEQUENCE_REGISTER_TRACK_READER("TimeSegmentationTrack", ReadSegments);
SEQUENCE_REGISTER_TRACK_READER("AudioTriggerTrack", ReadAudioTriggers);
SEQUENCE_REGISTER_TRACK_READER("EventTriggerTrack", ReadEventTriggers);
SEQUENCE_REGISTER_TRACK_READER("ColorTriggerTrack", ReadColorTriggers);
SEQUENCE_REGISTER_TRACK_READER("RadialBlurPostTrack", ReadRadialBlur);
SEQUENCE_REGISTER_TRACK_READER("RgbDispersionPostTrack", ReadDispersion);
SEQUENCE_REGISTER_TRACK_READER("BloomAdjusterTrack", ReadBloom);

}  // namespace
}  // namespace ZentFrame::Sequence
