#pragma once
// TrackReaders: the track kinds a stored sequence may name, each with the
// function that makes its track from the track's JSON. Process-wide, like the
// component type registry; register at load time with the macro, in a .cpp:
//
//   SEQUENCE_REGISTER_TRACK_READER("AnimationTrack", ReadAnimationTrack);
//
// Registering a name again replaces the earlier entry. Thread-safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Engine/NamedRegistry.h"

namespace Platform::Sequence {

class TrackAsset;

class TrackReaders {
public:
    using Reader = std::function<std::shared_ptr<TrackAsset>(const nlohmann::json& track)>;

    // Returns a token for Unregister.
    static std::uint64_t Register(std::string kind, Reader reader);
    static void Unregister(std::string_view kind, std::uint64_t token);
    static std::optional<Reader> Find(std::string_view kind);
};

// Registers a reader for as long as it lives; used by SEQUENCE_REGISTER_TRACK_READER.
class TrackReaderRegistration : public Engine::ScopedRegistration<TrackReaders> {
public:
    TrackReaderRegistration(std::string kind, TrackReaders::Reader reader)
        : ScopedRegistration(kind, TrackReaders::Register(kind, std::move(reader))) {}
};

}  // namespace Platform::Sequence

#define SEQUENCE_REGISTER_TRACK_READER(Kind, Reader)                                                      \
    [[maybe_unused]] static const ::Platform::Sequence::TrackReaderRegistration REGISTRATION_UNIQUE_NAME( \
        sequenceTrackReader_) {                                                                           \
        Kind, Reader                                                                                      \
    }
