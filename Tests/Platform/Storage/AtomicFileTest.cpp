/*
 * Checks that AtomicFile replaces a file as a whole or not at all, with the right permission bits
 * and no leftover temporary file. Each test works in its own ScratchFolder and compares the
 * folder's complete list of names, so a stray file shows up whatever it is called. Failures are
 * provoked with folders, regular files in the place of folders, and a file size limit, because
 * permission bits would not stop root. The last tests cover exclusive creation and the difference
 * between a missing and an unreadable file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include "Platform/Storage/AtomicFile.h"
#include "Platform/Storage/StorageError.h"
#include "Tests/Platform/Storage/FileSizeLimit.h"
#include "Tests/Support/ScratchFolder.h"

using namespace Platform::Storage;
using TestSupport::ScratchFolder;
namespace fs = std::filesystem;

namespace {

// Sorted because directory_iterator gives entries in no fixed order. It does not descend into
// subfolders.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

}  // namespace

TEST(AtomicFile, WriteCreatesFoldersReplacesContentAndLeavesNoTemporaryFile) {
    ScratchFolder scratch;
    const fs::path file = scratch / "a/b/data.json";
    AtomicFile::Write(file, "first");
    // The explicit length of 15 keeps the zero byte and what follows; without it the string would
    // end after the 6 characters of "second".
    AtomicFile::Write(file, std::string("second\0with nul", 15));

    EXPECT_EQ(ScratchFolder::ReadText(file), std::string("second\0with nul", 15));
    EXPECT_EQ(NamesIn(file.parent_path()), std::vector<std::string>{"data.json"});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries. The first write made the file
    // and the second replaced it, so the private mode has to hold after a replacement.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A file meant for others (an image) gets the mode a shell's redirect gives it,
// replaced or new; the private default stays 0600 whatever the umask.
TEST(AtomicFile, UsualAccessFollowsTheUmask) {
    ScratchFolder scratch;
    const auto modeOf = [](const fs::path& file) {
        struct stat info {};
        // ASSERT cannot be used in a lambda that returns a value. If stat fails, the zeroed struct
        // yields mode 0, which matches none of the expected modes.
        EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
        return info.st_mode & 0777;
    };
    // The umask belongs to the whole process and can only be read by setting it, so the old one is
    // kept and put back before the checks. Usual access starts from 0666: without the bits of 022
    // it is 0644, without those of 027 it is 0640.
    const mode_t before = ::umask(022);
    AtomicFile::Write(scratch / "image.png", "one", AtomicFile::Access::Usual);
    AtomicFile::Write(scratch / "image.png", "two", AtomicFile::Access::Usual);
    AtomicFile::Write(scratch / "private.json", "{}");
    ::umask(027);
    AtomicFile::Write(scratch / "group.png", "x", AtomicFile::Access::Usual);
    ::umask(before);
    EXPECT_EQ(modeOf(scratch / "image.png"), 0644u);
    EXPECT_EQ(ScratchFolder::ReadText(scratch / "image.png"), "two");
    EXPECT_EQ(modeOf(scratch / "private.json"), 0600u);
    EXPECT_EQ(modeOf(scratch / "group.png"), 0640u);
    EXPECT_EQ(NamesIn(scratch.Path()), (std::vector<std::string>{"group.png", "image.png", "private.json"}));
}

// Each case makes the write fail in a way that also holds for root, then checks
// that whatever stood at the path before is untouched and nothing is left over.
struct FailingWrite {
    const char* name;
    // Runs the write under a FileSizeLimit; the other cases fail because of what prepare puts in
    // place.
    bool diskFull;
    std::function<fs::path(const ScratchFolder&)> prepare;  // returns the path to write
    std::function<void(const ScratchFolder&)> checkIntact;
};

TEST(AtomicFile, FailedWriteKeepsThePreviousContentWholeAndRemovesTheTemporaryFile) {
    const FailingWrite cases[] = {
        {"target is a folder", false,
         [](const ScratchFolder& s) {
             // A file cannot take the place of a folder, and the text inside shows that the folder
             // was not emptied to make room.
             ScratchFolder::WriteText(s / "target/inside.txt", "kept");
             return s / "target";
         },
         [](const ScratchFolder& s) { EXPECT_EQ(ScratchFolder::ReadText(s / "target/inside.txt"), "kept"); }},
        {"parent is a regular file", false,
         [](const ScratchFolder& s) {
             ScratchFolder::WriteText(s / "parent", "kept");
             return s / "parent/data.json";
         },
         [](const ScratchFolder& s) { EXPECT_EQ(ScratchFolder::ReadText(s / "parent"), "kept"); }},
        {"disk full in the middle of the write", true,
         [](const ScratchFolder& s) {
             ScratchFolder::WriteText(s / "data.json", "old content");
             return s / "data.json";
         },
         [](const ScratchFolder& s) { EXPECT_EQ(ScratchFolder::ReadText(s / "data.json"), "old content"); }},
    };
    for (const FailingWrite& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const fs::path target = c.prepare(scratch);
        // Taken after prepare, so the list already holds the files that the case itself put there.
        const auto before = NamesIn(scratch.Path());
        {
            std::optional<Tests::FileSizeLimit> limit;
            // The limit of 4 lets the 64 byte write begin and then fail. It applies to every file
            // the process writes, so it starts only after prepare has written its 11 bytes and
            // ends with this block.
            if (c.diskFull) limit.emplace(4);
            EXPECT_THROW(AtomicFile::Write(target, std::string(64, 'x')), WriteError);
        }
        c.checkIntact(scratch);
        EXPECT_EQ(NamesIn(scratch.Path()), before);
    }
}

TEST(AtomicFile, WriteErrorNamesTheFileAndTheCause) {
    ScratchFolder scratch;
    ScratchFolder::WriteText(scratch / "parent", "");
    try {
        AtomicFile::Write(scratch / "parent/data.json", "x");
        FAIL() << "no error";
    } catch (const WriteError& error) {
        EXPECT_NE(std::string(error.what()).find((scratch / "parent/data.json").string()), std::string::npos);
        // This is the system's text for ENOTDIR, raised because "parent" is a regular file.
        EXPECT_NE(std::string(error.what()).find("Not a directory"), std::string::npos) << error.what();
    }
}

TEST(AtomicFile, CreateExclusiveNeverReplacesAnExistingFile) {
    ScratchFolder scratch;
    const fs::path file = scratch / "key";
    EXPECT_TRUE(AtomicFile::CreateExclusive(file, "first"));
    EXPECT_FALSE(AtomicFile::CreateExclusive(file, "second"));
    EXPECT_EQ(ScratchFolder::ReadText(file), "first");
    // The refused second call must not leave a temporary file either.
    EXPECT_EQ(NamesIn(scratch.Path()), std::vector<std::string>{"key"});
}

TEST(AtomicFile, ReadIfPresentTellsMissingFromUnreadable) {
    ScratchFolder scratch;
    EXPECT_EQ(AtomicFile::ReadIfPresent(scratch / "missing"), std::nullopt);
    AtomicFile::Write(scratch / "file", "bytes");
    EXPECT_EQ(AtomicFile::ReadIfPresent(scratch / "file"), "bytes");
    fs::create_directory(scratch / "folder");
    // Only a missing file gives nullopt; a folder at the path exists but cannot be read as a file,
    // so it throws.
    EXPECT_THROW(AtomicFile::ReadIfPresent(scratch / "folder"), ReadError);
}
