/*
 * Writes a whole file through a temporary one, using POSIX calls so that the data can be flushed
 * before the rename. Write runs create, write, fsync, close and rename in that order, and a
 * failure in one of them removes the temporary file and rethrows. Only after the rename is the
 * target's folder synced.
 */
#include "Platform/Packages/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "Platform/Packages/PackageError.h"

namespace Platform::Packages {

namespace fs = std::filesystem;

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the same number again, which
        // might by then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string ErrnoText() { return std::strerror(errno); }

// write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the remaining
// 6. A call interrupted by a signal is repeated.
void WriteAll(int fd, std::string_view bytes, const fs::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw PackageError("cannot write " + file.string() + ": " + ErrnoText());
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

fs::path AtomicFile::TemporaryName(const fs::path& folder, std::string_view stem) {
    static std::atomic<unsigned long long> counter{0};
    const auto serial = counter.fetch_add(1);
    // The process id separates processes and the counter separates calls: stem "a" in process 42
    // gives "a.42-0.part", then "a.42-1.part".
    return folder / (std::string(stem) + "." + std::to_string(::getpid()) + "-" + std::to_string(serial) + ".part");
}

void AtomicFile::Write(const fs::path& target, std::string_view bytes, const fs::path& tempFolder) {
    std::error_code ec;
    fs::create_directories(tempFolder, ec);
    const fs::path temp = TemporaryName(tempFolder, target.filename().string());
    try {
        FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (fd.Get() < 0) throw PackageError("cannot create " + temp.string() + ": " + ErrnoText());
        WriteAll(fd.Get(), bytes, temp);
        // Flushed before the rename; otherwise a power loss could leave the final name pointing at
        // missing data.
        if (::fsync(fd.Get()) != 0) throw PackageError("cannot flush " + temp.string() + ": " + ErrnoText());
        if (!fd.Close()) throw PackageError("cannot close " + temp.string() + ": " + ErrnoText());
        fs::rename(temp, target, ec);
        if (ec) throw PackageError("cannot move " + temp.string() + " to " + target.string() + ": " + ec.message());
    } catch (...) {
        fs::remove(temp, ec);
        throw;
    }
    SyncFolder(target.parent_path());
}

void AtomicFile::SyncFolder(const fs::path& folder) {
    // An empty folder is the parent of a bare file name, so the current folder is meant. Failure
    // to open or sync is ignored.
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

}  // namespace Platform::Packages
