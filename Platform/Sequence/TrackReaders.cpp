#include "Platform/Sequence/TrackReaders.h"

#include <map>
#include <mutex>

namespace Platform::Sequence {
namespace {

struct Entry {
    TrackReaders::Reader reader;
    std::uint64_t token = 0;
};

struct Table {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
    std::uint64_t nextToken = 1;
};

// Function-local: registrations run while shared libraries load, in any order.
Table& Readers() {
    static Table table;
    return table;
}

}  // namespace

std::uint64_t TrackReaders::Register(std::string kind, Reader reader) {
    Table& table = Readers();
    std::lock_guard lock(table.mutex);
    const std::uint64_t token = table.nextToken++;
    table.entries[std::move(kind)] = {std::move(reader), token};
    return token;
}

void TrackReaders::Unregister(std::string_view kind, std::uint64_t token) {
    Table& table = Readers();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(kind);
    if (it != table.entries.end() && it->second.token == token) table.entries.erase(it);
}

std::optional<TrackReaders::Reader> TrackReaders::Find(std::string_view kind) {
    Table& table = Readers();
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(kind);
    if (it == table.entries.end()) return std::nullopt;
    return it->second.reader;
}

}  // namespace Platform::Sequence
