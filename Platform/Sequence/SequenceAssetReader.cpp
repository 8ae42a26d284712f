#include "Platform/Sequence/SequenceAssetReader.h"

#include <string>

#include "Platform/Engine/Resources.h"
#include "Platform/Sequence/AnimationClipAsset.h"
#include "Platform/Sequence/AnimationTrack.h"
#include "Platform/Sequence/TrackReaders.h"

namespace Platform::Sequence {
namespace {

std::shared_ptr<TrackAsset> ReadAnimationTrack(const nlohmann::json& document) {
    return SequenceAssetReader::ReadTrack<AnimationTrack>(document, [](const nlohmann::json& asset) {
        auto clip = std::make_shared<AnimationClip>(asset.value("clip", std::string()));
        const nlohmann::json curves = asset.value("curves", nlohmann::json::object());
        for (const auto& [property, keys] : curves.items()) {
            clip->SetCurve(property, SequenceAssetReader::ReadCurve(keys));
        }
        return std::make_shared<AnimationClipAsset>(std::move(clip));
    });
}

SEQUENCE_REGISTER_TRACK_READER("AnimationTrack", ReadAnimationTrack);

}  // namespace

std::shared_ptr<SequenceAsset> SequenceAssetReader::FromJson(const nlohmann::json& document) {
    if (!document.is_object()) throw SequenceFormatError("a sequence must be a JSON object");
    auto asset = std::make_shared<SequenceAsset>(document.value("name", std::string()));
    const auto tracks = document.value("tracks", nlohmann::json::array());
    if (!tracks.is_array()) throw SequenceFormatError("\"tracks\" must be a list");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto& track = tracks[i];
        const std::string where = "track " + std::to_string(i);
        try {
            const std::string kind = track.at("kind").get<std::string>();
            const auto reader = TrackReaders::Find(kind);
            if (!reader) throw SequenceFormatError("unknown track kind \"" + kind + "\"");
            asset->AddTrack((*reader)(track));
        } catch (const std::exception& error) {
            throw SequenceFormatError(where + ": " + error.what());
        }
    }
    return asset;
}

std::shared_ptr<SequenceAsset> SequenceAssetReader::Load(std::string_view resourcePath) {
    const auto document = Engine::Resources::LoadJson(resourcePath);
    if (!document) return nullptr;
    try {
        return FromJson(*document);
    } catch (const SequenceFormatError& error) {
        throw SequenceFormatError("sequence \"" + std::string(resourcePath) + "\": " + error.what());
    }
}

void SequenceAssetReader::ReadClips(const nlohmann::json& trackDocument, TrackAsset& track,
                                    const ClipReader& readAsset) {
    const auto clips = trackDocument.value("clips", nlohmann::json::array());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto& clip = clips[i];
        try {
            const auto asset = readAsset(clip.value("asset", nlohmann::json::object()));
            SequenceClip& added = track.AddClip(asset, clip.at("start").get<double>(),
                                                clip.at("duration").get<double>(), clip.value("name", std::string()));
            added.easeInDuration = clip.value("easeIn", 0.0);
            added.easeOutDuration = clip.value("easeOut", 0.0);
            added.clipIn = clip.value("clipIn", 0.0);
        } catch (const std::exception& error) {
            throw SequenceFormatError("clip " + std::to_string(i) + ": " + error.what());
        }
    }
}

Math::AnimationCurve SequenceAssetReader::ReadCurve(const nlohmann::json& keys) {
    if (!keys.is_array()) throw SequenceFormatError("a curve must be a list of keys");
    std::vector<Math::Keyframe> frames;
    for (const auto& key : keys) {
        frames.push_back({key.at("time").get<float>(), key.at("value").get<float>(), key.value("inTangent", 0.0f),
                          key.value("outTangent", 0.0f)});
    }
    return Math::AnimationCurve(frames);
}

Math::Color SequenceAssetReader::ReadColor(const nlohmann::json& rgba) {
    if (!rgba.is_array() || rgba.size() < 3 || rgba.size() > 4) {
        throw SequenceFormatError("a colour must be [r, g, b] or [r, g, b, a]");
    }
    return {rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(),
            rgba.size() == 4 ? rgba[3].get<float>() : 1.0f};
}

}  // namespace Platform::Sequence
