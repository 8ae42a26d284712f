#include "Platform/Storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "Platform/Storage/StorageError.h"

namespace Platform::Storage {

namespace {

// The locks this process holds, by folder: a second lock of the same folder in
// one process would conflict with the first (flock works per open file).
struct LockTable {
    std::mutex mutex;
    std::map<std::filesystem::path, std::weak_ptr<FolderLock>> locks;
};

LockTable& Table() {
    static LockTable table;
    return table;
}

}  // namespace

std::shared_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(folder, ec);
    if (ec) key = std::filesystem::absolute(folder);
    LockTable& table = Table();
    std::lock_guard guard(table.mutex);
    if (auto held = table.locks[key].lock()) return held;

    const int descriptor = ::open(key.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        throw StorageError("cannot open " + key.string() + " to lock it: " + std::strerror(errno));
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            throw StorageError(key.string() + " is in use by another running copy of the app; close it first");
        }
        throw StorageError("cannot lock " + key.string() + ": " + std::strerror(error));
    }
    std::shared_ptr<FolderLock> lock(new FolderLock(key, descriptor));
    table.locks[key] = lock;
    return lock;
}

FolderLock::~FolderLock() { ::close(descriptor_); }  // closing releases the lock

}  // namespace Platform::Storage
