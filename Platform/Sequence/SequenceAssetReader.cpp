/*
 * Turns a sequence's JSON into a SequenceAsset, from a parsed document or a named resource.
 * FromJson hands each track to the reader registered for its kind; the one for animation tracks,
 * defined here, goes through ReadTrack and ReadClips and builds each clip's asset from its curves.
 * An error gains its place on the way up, as curve, clip, track and resource each put their own
 * prefix before the message.
 */
#include "Platform/Sequence/SequenceAssetReader.h"

#include <string>

#include "Platform/Engine/Resources.h"
#include "Platform/Math/MathJson.h"
#include "Platform/Sequence/AnimationClipAsset.h"
#include "Platform/Sequence/AnimationTrack.h"
#include "Platform/Json/JsonFields.h"
#include "Platform/Sequence/TrackReaders.h"

namespace Platform::Sequence {

using Json::JsonFields;

namespace {

std::shared_ptr<TrackAsset> ReadAnimationTrack(const nlohmann::json& document) {
    return SequenceAssetReader::ReadTrack<AnimationTrack>(document, [](const nlohmann::json& asset) {
        auto clip = std::make_shared<AnimationClip>(JsonFields::Text(asset, "clip"));
        for (const auto& [property, keys] : JsonFields::Object(asset, "curves").items()) {
            try {
                // A bad curve "x" in the first clip of the second track ends up as: track 1: clip
                // 0: "curves": "x": and then the cause. Indices count from 0.
                clip->SetCurve(property, keys.get<Math::AnimationCurve>());
            } catch (const std::exception& error) {
                throw SequenceFormatError("\"curves\": \"" + property + "\": " + error.what());
            }
        }
        return std::make_shared<AnimationClipAsset>(std::move(clip));
    });
}

SEQUENCE_REGISTER_TRACK_READER("AnimationTrack", ReadAnimationTrack);

}  // namespace

std::shared_ptr<SequenceAsset> SequenceAssetReader::FromJson(const nlohmann::json& document) {
    if (!document.is_object()) throw SequenceFormatError("a sequence must be a JSON object");
    std::shared_ptr<SequenceAsset> asset;
    // A pointer, since a reference could not be declared here and bound inside the try block.
    const nlohmann::json* tracks = nullptr;
    try {
        asset = std::make_shared<SequenceAsset>(JsonFields::Text(document, "name"));
        tracks = &JsonFields::Array(document, "tracks");
    } catch (const Json::JsonFieldError& error) {
        throw SequenceFormatError(error.what());
    }
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        const auto& track = (*tracks)[i];
        try {
            if (!track.is_object()) throw SequenceFormatError("must be an object");
            // Tested apart from the lookup, so the message tells a missing kind from an
            // unregistered one.
            if (!JsonFields::Present(track, "kind")) throw SequenceFormatError("\"kind\" is missing");
            const std::string kind = JsonFields::Text(track, "kind");
            const auto reader = TrackReaders::Find(kind);
            if (!reader) throw SequenceFormatError("unknown track kind \"" + kind + "\"");
            asset->AddTrack((*reader)(track));
        } catch (const std::exception& error) {
            throw SequenceFormatError("track " + std::to_string(i) + ": " + error.what());
        }
    }
    return asset;
}

std::shared_ptr<SequenceAsset> SequenceAssetReader::Load(std::string_view resourcePath) {
    const auto document = Engine::Resources::LoadJson(resourcePath);
    // A missing resource is no error at this level; SequenceDirector::ReadFields turns the nullptr
    // into a SceneLoadError.
    if (!document) return nullptr;
    try {
        return FromJson(*document);
    } catch (const std::exception& error) {
        throw SequenceFormatError("sequence \"" + std::string(resourcePath) + "\": " + error.what());
    }
}

void SequenceAssetReader::ReadClips(const nlohmann::json& trackDocument, TrackAsset& track,
                                    const ClipReader& readAsset) {
    const nlohmann::json& clips = JsonFields::Array(trackDocument, "clips");
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto& clip = clips[i];
        try {
            if (!clip.is_object()) throw SequenceFormatError("must be an object");
            // Checked before the reads below, whose 0.0 fallback would otherwise hide a missing
            // value and put the clip at the start of the time line.
            for (const char* required : {"start", "duration"}) {
                if (!JsonFields::Present(clip, required)) {
                    throw SequenceFormatError("\"" + std::string(required) + "\" is missing");
                }
            }
            const auto asset = readAsset(JsonFields::Object(clip, "asset"));
            // AddClip throws for an asset kind the track refuses or a negative duration, and the
            // catch below adds the clip's index. Clips added before a failing one stay in `track`.
            // The reference is used up within this pass, because the next AddClip may move the
            // clips.
            SequenceClip& added = track.AddClip(asset, JsonFields::Number(clip, "start", 0.0),
                                                JsonFields::Number(clip, "duration", 0.0),
                                                JsonFields::Text(clip, "name"));
            added.easeInDuration = JsonFields::Number(clip, "easeIn", 0.0);
            added.easeOutDuration = JsonFields::Number(clip, "easeOut", 0.0);
            added.clipIn = JsonFields::Number(clip, "clipIn", 0.0);
        } catch (const std::exception& error) {
            throw SequenceFormatError("clip " + std::to_string(i) + ": " + error.what());
        }
    }
}

}  // namespace Platform::Sequence
