/*
 * Tries the names in order and lets AtomicFile::CreateExclusive claim the first free one, so an
 * earlier copy is never overwritten, even when two processes race.
 */
#include "Platform/Storage/Detail/CorruptCopy.h"

#include "Platform/Storage/AtomicFile.h"

namespace Platform::Storage::Detail {

namespace {
constexpr int MaxCorruptCopies = 100;
}

std::optional<std::filesystem::path> KeepCorruptCopy(const std::filesystem::path& file, const std::string& bytes) {
    for (int number = 1; number <= MaxCorruptCopies; ++number) {
        std::filesystem::path copy = file;
        copy += number == 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(number);
        if (AtomicFile::CreateExclusive(copy, bytes)) return copy;
    }
    // Reached once ".corrupt" to ".corrupt.100" are all taken.
    return std::nullopt;
}

}  // namespace Platform::Storage::Detail
