#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "Platform/Storage/FolderLock.h"
#include "Platform/Storage/StorageError.h"
#include "Tests/Support/ScratchFolder.h"

using Platform::Storage::FolderLock;
using Platform::Storage::StorageError;
using TestSupport::ScratchFolder;

namespace {

// Whether another process (util-linux flock) can take the folder's lock right now.
bool OtherProcessCanLock(const std::filesystem::path& folder) {
    return std::system(("flock -n '" + folder.string() + "' true").c_str()) == 0;
}

// A child process that holds the folder's lock until it is let go: no timing
// is involved, the child reports once it holds the lock and keeps it until
// the parent closes its end of the pipe.
class OtherProcessHolding {
public:
    explicit OtherProcessHolding(const std::filesystem::path& folder) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            const char held = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            if (::write(ready[1], &held, 1) != 1) ::_exit(1);
            char ignored;
            while (::read(release[0], &ignored, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char held = 0;
        holds_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
        ::close(ready[0]);
    }
    ~OtherProcessHolding() {
        if (release_ >= 0) ::close(release_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    OtherProcessHolding(const OtherProcessHolding&) = delete;
    OtherProcessHolding& operator=(const OtherProcessHolding&) = delete;

    bool Holds() const { return holds_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holds_ = false;
};

}  // namespace

TEST(FolderLock, HeldForItsLifeSharedInTheProcessAndRefusedToASecondProcess) {
    ScratchFolder scratch;
    const auto folder = scratch / "PackageCache";
    std::filesystem::create_directories(folder);
    {
        const auto lock = FolderLock::Acquire(folder);
        EXPECT_EQ(FolderLock::Acquire(folder), lock) << "one lock per folder in a process";
        EXPECT_FALSE(OtherProcessCanLock(folder));
    }
    EXPECT_TRUE(OtherProcessCanLock(folder)) << "released with its last holder";

    // Another process holds it: we fail at once, naming the folder.
    {
        const OtherProcessHolding other(folder);
        ASSERT_TRUE(other.Holds());
        try {
            FolderLock::Acquire(folder);
            ADD_FAILURE() << "a folder held by another process was locked";
        } catch (const StorageError& error) {
            EXPECT_NE(std::string(error.what()).find(folder.string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("in use"), std::string::npos) << error.what();
        }
    }
    EXPECT_NE(FolderLock::Acquire(folder), nullptr) << "free again once the other process let go";
}
