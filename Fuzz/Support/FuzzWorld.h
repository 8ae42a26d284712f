#pragma once
// What every fuzz target shares: a scratch app folder (device profile with its
// persistent, resources and cache folders) made once per process, an engine,
// and the log kept quiet so the fuzzer's own output stays readable.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace FuzzSupport {

// Sets the world up on first use; later calls return at once.
void EnsureWorld();

// The scratch folder of this process (removed at exit).
const std::filesystem::path& Scratch();

// Writes bytes to a file in the scratch folder (replacing it) and returns its path.
std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes);

// An empty folder `folder` in the scratch folder holding only `file` with these
// bytes (so copies a reader keeps of damaged files never pile up); returns the folder.
std::filesystem::path FreshFolderWithFile(std::string_view folder, std::string_view file, std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace FuzzSupport
