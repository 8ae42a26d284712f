#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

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

    // Another process holds it for a bounded time: we fail at once, naming the folder.
    ASSERT_EQ(std::system(("flock -n '" + folder.string() + "' sleep 2 > /dev/null 2>&1 &").c_str()), 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (OtherProcessCanLock(folder) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    try {
        FolderLock::Acquire(folder);
        ADD_FAILURE() << "a folder held by another process was locked";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find(folder.string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("in use"), std::string::npos) << error.what();
    }
}
