/*
 * Keeps one mutex-guarded table that maps names to ids and back; both functions hold the lock for
 * their whole lookup.
 */
#include "Platform/Render/PropertyId.h"

#include <map>
#include <mutex>
#include <vector>

namespace Platform::Render {

namespace {
struct IdTable {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

// Built on first use, so ids can be requested even during static initialisation elsewhere.
IdTable& Table() {
    static IdTable table;
    return table;
}
}  // namespace

int PropertyId(std::string_view name) {
    IdTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    // Ids start at 1: the first name gets id 1 and sits at names[0].
    const int id = static_cast<int>(table.names.size()) + 1;
    table.ids.emplace(std::string(name), id);
    table.names.emplace_back(name);
    return id;
}

std::string PropertyName(int id) {
    IdTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (id < 1 || id > static_cast<int>(table.names.size())) return {};
    return table.names[static_cast<std::size_t>(id) - 1];
}

}  // namespace Platform::Render
