/*
 * Both writers take the same path: create missing folders, fill a randomly named file beside the
 * target, flush and close it, and only then give it the target's name. They differ in that last
 * step, where rename() replaces an existing file and link() refuses one. Up to that step the
 * target is untouched, so an exception leaves it as it was while TemporaryFile's destructor clears
 * up. Reading is separate and keeps an absent file apart from one that cannot be read.
 */
#include "Platform/Storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Engine/GccFalsePositives.h"
#include "Platform/Engine/Log.h"
#include "Platform/Storage/StorageError.h"

namespace Platform::Storage {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// The message names the target, not the temporary file, because that is the path the caller knows.
[[noreturn]] void FailWrite(const fs::path& path, const std::string& what, int error) {
    throw WriteError("cannot write " + path.string() + ": " + what + ": " + ErrnoText(error));
}

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        // A negative descriptor is allowed and means nothing to close, as after Close() or a
        // failed open().
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }
    // Closes now, reporting the error that a deferred close would swallow.
    int Close() {
        // fd_ is cleared before the result is known, so the destructor never closes the same
        // number again, even after a failed close.
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// The temporary file beside the target; removed unless Release()d after the rename.
constexpr char kTemporaryMarker[] = ".tmp-";

// A new file under a random name: open() with O_EXCL applies the umask to
// `mode`, which mkostemp (always 0600) cannot do.
int CreateUnique(std::string& pattern, mode_t mode) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One generator per thread, so concurrent writers need no lock here.
    thread_local std::mt19937 random{std::random_device{}()};
    // The bounds are inclusive and sizeof counts the terminating zero: 62 characters give sizeof
    // 63, so the highest index is 61, the final '9'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    // The pattern must end in six placeholder characters; only these are replaced.
    const std::size_t suffix = pattern.size() - 6;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = suffix; i < pattern.size(); ++i) pattern[i] = kLetters[pick(random)];
        const int fd = ::open(pattern.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a name already taken is worth another try; any other error goes to the caller, who
        // reads errno.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

class TemporaryFile {
public:
    // The file must lie in the target's own folder because rename() and link() do not work across
    // file systems. For "saves/a.json" the pattern is "saves/.a.json.tmp-XXXXXX".
    TemporaryFile(const fs::path& target, AtomicFile::Access access) {
        RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
        std::string pattern = (Folder(target) / ("." + target.filename().string() + kTemporaryMarker + "XXXXXX")).string();
        RUNTIME_GCC_FALSE_POSITIVE_END
        const int fd = access == AtomicFile::Access::OwnerOnly ? ::mkostemp(pattern.data(), O_CLOEXEC)
                                                                : CreateUnique(pattern, 0666);
        if (fd < 0) FailWrite(target, "cannot create a temporary file in " + Folder(target).string(), errno);
        fd_ = std::make_unique<UniqueFd>(fd);
        // Both ways of creating the file write the final name into pattern in place. If creation
        // failed, the constructor has already thrown and there is nothing to remove.
        path_ = pattern;
    }
    ~TemporaryFile() {
        fd_.reset();
        // After a successful link() this drops only the second name; the content lives on under
        // the target's.
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    static fs::path Folder(const fs::path& target) {
        // A bare name such as "a.json" has an empty parent path, which open() would reject, so the
        // current folder is named explicitly.
        return target.has_parent_path() ? target.parent_path() : fs::path(".");
    }

    UniqueFd& Fd() { return *fd_; }
    const fs::path& Path() const { return path_; }
    // Call only after the rename, when the temporary name no longer exists.
    void Release() { path_.clear(); }

private:
    std::unique_ptr<UniqueFd> fd_;
    fs::path path_;
};

void EnsureFolder(const fs::path& target) {
    std::error_code error;
    fs::create_directories(TemporaryFile::Folder(target), error);
    if (error) FailWrite(target, "cannot create its folder", error.value());
}

// Writes, flushes and closes the temporary file; throws WriteError.
void FillDurably(TemporaryFile& temporary, const fs::path& target, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    // write() may take fewer bytes than offered: if 4096 of 10000 are accepted, next moves on by
    // 4096 and 5904 remain. Empty content skips the loop and yields an empty file.
    while (left > 0) {
        const ssize_t written = ::write(temporary.Fd().Get(), next, left);
        if (written < 0) {
            // A signal arrived before anything was written, so the same range is offered again.
            if (errno == EINTR) continue;
            FailWrite(target, "writing the temporary file failed", errno);
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    // This must come before the rename; otherwise a crash could leave the new name pointing at
    // content that never reached the disk.
    if (::fsync(temporary.Fd().Get()) != 0) FailWrite(target, "flushing the temporary file failed", errno);
    if (const int error = temporary.Fd().Close(); error != 0) {
        FailWrite(target, "closing the temporary file failed", error);
    }
}

// Makes the rename itself durable. The new content is already in place, so a
// failure here is only worth a warning.
void FlushFolder(const fs::path& target) {
    const fs::path folder = TemporaryFile::Folder(target);
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        Engine::Log::Warning("[AtomicFile] cannot flush folder " + folder.string() + ": " + ErrnoText(errno));
    }
}

}  // namespace

void AtomicFile::Write(const fs::path& path, std::string_view bytes, Access access) {
    EnsureFolder(path);
    TemporaryFile temporary(path, access);
    FillDurably(temporary, path, bytes);
    // If this throws, temporary still owns its file and removes it.
    if (::rename(temporary.Path().c_str(), path.c_str()) != 0) {
        FailWrite(path, "cannot replace it", errno);
    }
    temporary.Release();
    FlushFolder(path);
}

bool AtomicFile::CreateExclusive(const fs::path& path, std::string_view bytes) {
    EnsureFolder(path);
    TemporaryFile temporary(path, Access::OwnerOnly);
    FillDurably(temporary, path, bytes);
    // link() refuses an existing target, so the complete file appears under the
    // name at once or not at all; the temporary name is removed either way.
    if (::link(temporary.Path().c_str(), path.c_str()) != 0) {
        // Losing to an existing file is a normal result, not an error; the filled temporary file
        // is discarded.
        if (errno == EEXIST) return false;
        FailWrite(path, "cannot create it", errno);
    }
    FlushFolder(path);
    return true;
}

std::optional<std::string> AtomicFile::ReadIfPresent(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // This test must precede the one on error, since a missing file sets error as well.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (error) throw ReadError("cannot read " + path.string() + ": " + error.message());
    // A folder can be opened as a stream on some platforms, so its type is checked instead of
    // waiting for a failed read.
    if (status.type() != fs::file_type::regular) {
        throw ReadError("cannot read " + path.string() + ": not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReadError("cannot read " + path.string() + ": " + ErrnoText(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ReadError("cannot read " + path.string() + ": read failed");
    return bytes;
}

// Expects a bare file name, without its folder. The six random characters are not checked, so any
// dot file with the marker in its name matches.
bool AtomicFile::IsTemporaryName(std::string_view fileName) {
    return fileName.starts_with(".") && fileName.find(kTemporaryMarker) != std::string_view::npos;
}

}  // namespace Platform::Storage
