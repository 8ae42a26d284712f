#pragma once
// Whole-file writes that never leave a half-written file behind.
//
// Write puts the bytes in a temporary file beside the target, flushes it to the
// disk, renames it over the target and flushes the folder: a reader (or a crash)
// sees either the old content or the new one. On failure the old file stays
// whole, the temporary file is removed and WriteError says why.
// Files are created readable and writable by their owner only (0600), unless
// the caller asks for the usual mode of a file meant for others to read (0666
// less the process's umask, as a shell's redirect makes it: an image, a report).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Storage {

class AtomicFile {
public:
    enum class Access {
        OwnerOnly,  // 0600: save files, settings, anything private
        Usual,      // 0666 less the umask
    };

    // Replaces (or creates) the file at path. Missing parent folders are created.
    static void Write(const std::filesystem::path& path, std::string_view bytes, Access access = Access::OwnerOnly);

    // Creates the file with these bytes only if nothing exists at path yet, atomically:
    // two racing callers never both succeed, and no one sees a partial file.
    // Returns false (and changes nothing) when the path already exists.
    static bool CreateExclusive(const std::filesystem::path& path, std::string_view bytes);

    // The file's whole content; std::nullopt when nothing exists at path.
    // Throws ReadError when the path exists but cannot be read (a folder, no permission).
    static std::optional<std::string> ReadIfPresent(const std::filesystem::path& path);

    // Whether a file name is one of the temporary files Write and CreateExclusive
    // make (".<name>.tmp-XXXXXX"); a killed write leaves one beside its target.
    static bool IsTemporaryName(std::string_view fileName);
};

}  // namespace Platform::Storage
