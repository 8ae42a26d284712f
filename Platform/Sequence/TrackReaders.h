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

class TrackReaderRegistration {
public:
    TrackReaderRegistration(std::string kind, TrackReaders::Reader reader)
        : kind_(kind), token_(TrackReaders::Register(std::move(kind), std::move(reader))) {}
    ~TrackReaderRegistration() { TrackReaders::Unregister(kind_, token_); }
    TrackReaderRegistration(const TrackReaderRegistration&) = delete;
    TrackReaderRegistration& operator=(const TrackReaderRegistration&) = delete;

private:
    std::string kind_;
    std::uint64_t token_;
};

}  // namespace Platform::Sequence

#define SEQUENCE_READER_CONCAT_INNER(a, b) a##b
#define SEQUENCE_READER_CONCAT(a, b) SEQUENCE_READER_CONCAT_INNER(a, b)
#define SEQUENCE_REGISTER_TRACK_READER(Kind, Reader)                                                        \
    [[maybe_unused]] static const ::Platform::Sequence::TrackReaderRegistration SEQUENCE_READER_CONCAT( \
        sequenceTrackReader_, __LINE__) {                                                                   \
        Kind, Reader                                                                                        \
    }
