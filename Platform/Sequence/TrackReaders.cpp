#include "Platform/Sequence/TrackReaders.h"

namespace Platform::Sequence {
namespace {

// Function-local: registrations run while shared libraries load, in any order.
Engine::NamedRegistry<TrackReaders::Reader>& Readers() {
    static Engine::NamedRegistry<TrackReaders::Reader> readers;
    return readers;
}

}  // namespace

std::uint64_t TrackReaders::Register(std::string kind, Reader reader) {
    return Readers().Register(std::move(kind), std::move(reader)).token;
}

void TrackReaders::Unregister(std::string_view kind, std::uint64_t token) { Readers().Unregister(kind, token); }

std::optional<TrackReaders::Reader> TrackReaders::Find(std::string_view kind) { return Readers().Find(kind); }

}  // namespace Platform::Sequence
