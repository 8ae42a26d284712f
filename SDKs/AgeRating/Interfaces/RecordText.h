#pragma once
// How the records' text forms write their values: flags as "True"/"False",
// absent values and missing texts as nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace AgeRating::Detail {

inline std::string Text(bool value) { return value ? "True" : "False"; }
inline std::string Text(const std::optional<std::int32_t>& value) { return value ? std::to_string(*value) : ""; }
inline std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }
template <class Record>
std::string Text(const std::shared_ptr<Record>& record) {
    return record ? record->ToString() : "";
}

}  // namespace AgeRating::Detail
