/*
 * Makes temporary names from the process id and an atomic counter shared by all threads, and
 * flushes a folder's entries with fsync.
 */
#include "Platform/Packages/PackageTempFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace Platform::Packages {

std::filesystem::path PackageTempFiles::TemporaryName(const std::filesystem::path& folder, std::string_view stem) {
    static std::atomic<unsigned long long> counter{0};
    const auto serial = counter.fetch_add(1);
    return folder / (std::string(stem) + "." + std::to_string(::getpid()) + "-" + std::to_string(serial) + ".part");
}

void PackageTempFiles::SyncFolder(const std::filesystem::path& folder) {
    // An empty path, such as parent_path gives for a bare file name, stands for the current
    // folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace Platform::Packages
