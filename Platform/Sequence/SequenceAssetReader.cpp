#include "Platform/Sequence/SequenceAssetReader.h"

#include <string>

#include "Platform/Engine/Resources.h"
#include "Platform/Math/MathJson.h"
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
            clip->SetCurve(property, keys.get<Math::AnimationCurve>());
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

}  // namespace Platform::Sequence
