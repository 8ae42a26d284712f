#pragma once
// Keeps the bytes of a store file that is not in its format beside it
// ("<file>.corrupt", then "<file>.corrupt.2" ...), so a store can start empty
// without losing what was there.

#include <filesystem>
#include <optional>
#include <string>

namespace Platform::Storage::Detail {

// The copy's path; absent when no free name was left. Throws WriteError when
// the copy cannot be written.
std::optional<std::filesystem::path> KeepCorruptCopy(const std::filesystem::path& file, const std::string& bytes);

}  // namespace Platform::Storage::Detail
