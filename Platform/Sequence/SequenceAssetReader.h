#pragma once
// SequenceAssetReader: sequence assets stored as JSON, so a scene can name a
// sequence by resource path ("Sequences/Groove" is "<resources>/Sequences/Groove.json"):
//
//   { "name": "Groove",
//     "tracks": [ { "kind": "AnimationTrack", "name": "Target",
//                   "clips": [ { "name": "Wave", "start": 0, "duration": 1,
//                                "easeIn": 0, "easeOut": 0, "clipIn": 0, "asset": { ... } } ] } ] }
//
// "kind" names a registered track reader (TrackReaders), which reads the
// track's clips, most often through ReadClips with a reader for "asset".
// Values of math types take the forms of Platform/Math/MathJson.h; track
// readers read their fields through Json::JsonFields.
// A malformed document, a field of the wrong kind or range, or an unknown kind
// is a SequenceFormatError naming where: 'track 1: clip 0: "orderOffset" must be ...'.

#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Sequence/SequenceAsset.h"
#include "Platform/Sequence/SequenceError.h"
#include "Platform/Json/JsonFields.h"
#include "Platform/Sequence/TrackAsset.h"

namespace Platform::Sequence {

class SequenceAssetReader {
public:
    static std::shared_ptr<SequenceAsset> FromJson(const nlohmann::json& document);
    // Absent (nullptr) when the resource is missing; SequenceFormatError when it is malformed.
    static std::shared_ptr<SequenceAsset> Load(std::string_view resourcePath);

    // Adds each of the track's "clips" to `track`, its asset made by `readAsset`
    // from the clip's "asset" object (an empty object when it has none).
    using ClipReader = std::function<std::shared_ptr<ClipAsset>(const nlohmann::json& asset)>;
    static void ReadClips(const nlohmann::json& trackDocument, TrackAsset& track, const ClipReader& readAsset);

    // A track of kind T named by the document, with its clips read by `readAsset`.
    template <class T>
    static std::shared_ptr<TrackAsset> ReadTrack(const nlohmann::json& trackDocument, const ClipReader& readAsset) {
        auto track = std::make_shared<T>(Json::JsonFields::Text(trackDocument, "name"));
        ReadClips(trackDocument, *track, readAsset);
        return track;
    }
};

}  // namespace Platform::Sequence
