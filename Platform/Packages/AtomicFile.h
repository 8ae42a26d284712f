#pragma once
// Whole-file writes that never leave a half-written file under the final name:
// the bytes go to a temporary file (in tempFolder, which must be on the same file
// system), are flushed to disk, and the temporary file is renamed over the target.

#include <filesystem>
#include <string_view>

namespace Platform::Packages {

class AtomicFile {
public:
    // Throws PackageError (naming the file) when any step fails; the target is
    // then untouched and the temporary file removed.
    static void Write(const std::filesystem::path& target, std::string_view bytes,
                      const std::filesystem::path& tempFolder);
    static void Write(const std::filesystem::path& target, std::string_view bytes) {
        Write(target, bytes, target.parent_path());
    }

    // A fresh temporary file name in folder, unique in this process and across
    // processes; ends in ".part".
    static std::filesystem::path TemporaryName(const std::filesystem::path& folder, std::string_view stem);

    // Makes a rename into this folder survive a power loss.
    static void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace Platform::Packages
