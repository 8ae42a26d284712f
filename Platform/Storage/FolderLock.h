#pragma once
// An advisory lock on a folder for as long as someone holds it: two processes
// on one app folder would otherwise clean up each other's files in flight.
// The lock is taken on the folder itself (flock on a read-only descriptor), so
// a read-only folder can be locked too. Within one process a folder has one
// lock, shared by everyone who asks for it.

#include <filesystem>
#include <memory>

namespace Platform::Storage {

class FolderLock {
public:
    // Throws StorageError naming the folder when another process holds it or it
    // cannot be opened; never waits.
    static std::shared_ptr<FolderLock> Acquire(const std::filesystem::path& folder);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    FolderLock(std::filesystem::path folder, int descriptor) : folder_(std::move(folder)), descriptor_(descriptor) {}

    std::filesystem::path folder_;
    int descriptor_;
};

}  // namespace Platform::Storage
