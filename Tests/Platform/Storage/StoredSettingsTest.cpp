/*
 * Runs the settings store against a real scratch folder and checks both what it answers and what
 * is on disk. A second StoredSettings built on the same folder plays the part of a restart, since
 * it shares nothing with the first but the file. Loading happens in the constructor, so files are
 * planted before it and log lines are captured around it. The corrupt-file tests follow one rule:
 * content that could not be read is either copied aside or left where it is, never overwritten.
 */
#include <gtest/gtest.h>

#include "Platform/Engine/Log.h"
#include "Platform/Storage/StorageError.h"
#include "Platform/Storage/StoredSettings.h"
#include "Tests/Support/ScratchFolder.h"

using namespace Platform::Storage;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using TestSupport::ScratchFolder;
namespace fs = std::filesystem;

TEST(StoredSettings, ValuesStayInMemoryUntilSavedAndSurviveARestartAfterwards) {
    ScratchFolder scratch;
    StoredSettings settings(scratch.Path());
    settings.SetString("age_rating_install_id", "id-1");
    settings.SetString("keychain key", "");
    EXPECT_TRUE(settings.HasKey("keychain key"));
    EXPECT_EQ(settings.GetString("age_rating_install_id"), "id-1");
    // Nothing has been saved yet, so a store that starts from the file alone must not know the
    // key.
    EXPECT_FALSE(StoredSettings(scratch.Path()).HasKey("age_rating_install_id"));

    settings.Save();
    StoredSettings restarted(scratch.Path());
    EXPECT_EQ(restarted.File(), scratch / "StoredSettings.json");
    EXPECT_EQ(restarted.GetString("age_rating_install_id"), "id-1");
    // The stored value is empty, so HasKey is what tells it from a missing key: GetString returns
    // "" for both.
    EXPECT_TRUE(restarted.HasKey("keychain key"));
    EXPECT_EQ(restarted.GetString("missing"), "");
    EXPECT_EQ(restarted.GetString("missing", "default"), "default");

    // The result says whether the key was there, so deleting it a second time gives false.
    EXPECT_TRUE(restarted.DeleteKey("age_rating_install_id"));
    EXPECT_FALSE(restarted.DeleteKey("age_rating_install_id"));
    restarted.Save();
    EXPECT_FALSE(StoredSettings(scratch.Path()).HasKey("age_rating_install_id"));
    EXPECT_TRUE(StoredSettings(scratch.Path()).HasKey("keychain key"));
}

TEST(StoredSettings, ACorruptFileIsCopiedAsideBeforeAnythingCanReplaceIt) {
    ScratchFolder scratch;
    const fs::path file = scratch / "StoredSettings.json";
    // Well-formed JSON, but the value is a number where a text is expected. That is enough to
    // treat the file as corrupt, and "k" is not loaded.
    const std::string corrupt = R"({"format": 1, "values": {"k": 5}})";
    ScratchFolder::WriteText(file, corrupt);

    // Must exist before the store, whose constructor writes the error.
    LogCapture log;
    StoredSettings settings(scratch.Path());
    EXPECT_FALSE(settings.HasKey("k"));
    ASSERT_EQ(log.Lines(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (scratch / "StoredSettings.json.corrupt").string()));
    EXPECT_EQ(ScratchFolder::ReadText(file), corrupt) << "loading alone changes nothing";
    EXPECT_EQ(ScratchFolder::ReadText(scratch / "StoredSettings.json.corrupt"), corrupt);

    // With the copy in place, saving may replace the corrupt file.
    settings.SetString("k", "v");
    settings.Save();
    EXPECT_EQ(StoredSettings(scratch.Path()).GetString("k"), "v");

    // A second corrupt file gets its own copy; the first one is kept.
    ScratchFolder::WriteText(file, "garbage");
    StoredSettings again(scratch.Path());
    EXPECT_EQ(ScratchFolder::ReadText(scratch / "StoredSettings.json.corrupt"), corrupt);
    EXPECT_EQ(ScratchFolder::ReadText(scratch / "StoredSettings.json.corrupt.2"), "garbage");
}

TEST(StoredSettings, SaveRefusesToReplaceAFileThatCouldNotBeKept) {
    struct Case {
        const char* name;
        void (*prepare)(const ScratchFolder&);
    };
    const Case cases[] = {
        {"unreadable: the file is a folder",
         [](const ScratchFolder& s) { fs::create_directories(s / "StoredSettings.json/inside"); }},
        {"corrupt and every copy name taken",
         [](const ScratchFolder& s) {
             ScratchFolder::WriteText(s / "StoredSettings.json", "garbage");
             ScratchFolder::WriteText(s / "StoredSettings.json.corrupt", "older copy");
             // With the plain ".corrupt" above, this takes 100 names: ".corrupt" and ".corrupt.2"
             // to ".corrupt.100".
             for (int n = 2; n <= 100; ++n) {
                 ScratchFolder::WriteText(s / ("StoredSettings.json.corrupt." + std::to_string(n)), "older copy");
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        c.prepare(scratch);
        LogCapture log;
        StoredSettings settings(scratch.Path());
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
        settings.SetString("k", "v");
        // The value is set in memory without complaint; it is Save that refuses.
        EXPECT_THROW(settings.Save(), WriteError);
        const fs::path file = scratch / "StoredSettings.json";
        // The folder check comes first, so the text is read only in the case where the path is a
        // regular file.
        EXPECT_TRUE(fs::is_directory(file) || ScratchFolder::ReadText(file) == "garbage");
    }
}

TEST(StoredSettings, TextThatIsNotUtf8IsRefusedWhenSet) {
    ScratchFolder scratch;
    StoredSettings settings(scratch.Path());
    // The byte FF occurs nowhere in UTF-8, and C0 AF is an overlong form of "/", which UTF-8
    // forbids. One is tried as a value, the other as a key, so both arguments are checked.
    EXPECT_THROW(settings.SetString("k", "\xff"), WriteError);
    EXPECT_THROW(settings.SetString("\xc0\xaf", "v"), WriteError);
    EXPECT_FALSE(settings.HasKey("k"));
    settings.Save();  // still writable
}
