#pragma once
// Lookups by authored name shared by the directors and the segment table: an
// absent name and a name the table lacks are errors the author must see.

#include <optional>
#include <stdexcept>
#include <string>

namespace ZentFrame::Sequence::Extensions {

// std::invalid_argument when the name is absent (no text at all).
inline const std::string& RequireName(const std::optional<std::string>& name, const char* what) {
    if (!name) throw std::invalid_argument(std::string(what) + " name is absent");
    return *name;
}

// The entry under `key`; std::out_of_range naming the key when there is none.
template <class Map>
auto& FindOrThrow(Map& map, const std::string& key, const char* what) {
    auto it = map.find(key);
    if (it == map.end()) throw std::out_of_range(std::string(what) + " \"" + key + "\" was not found");
    return it->second;
}

}  // namespace ZentFrame::Sequence::Extensions
