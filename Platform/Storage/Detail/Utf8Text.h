#pragma once
// Store files are JSON, which carries UTF-8 text only; keys and values are
// checked before they reach a store so that a later write cannot fail on them.

#include <filesystem>
#include <string_view>

namespace Platform::Storage::Detail {

bool IsValidUtf8(std::string_view text);

// Throws WriteError naming the file and what was refused ("key", "value of \"k\"").
void RequireUtf8(std::string_view text, std::string_view what, const std::filesystem::path& file);

}  // namespace Platform::Storage::Detail
