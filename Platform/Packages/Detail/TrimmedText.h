#pragma once
// Small text files of a package (version, hash and signature texts) may end in a
// line break or carry stray blanks around their one value.

#include <string_view>

namespace Platform::Packages::Detail {

// The text without the spaces, tabs and line breaks around it.
inline std::string_view TrimmedText(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace Platform::Packages::Detail
