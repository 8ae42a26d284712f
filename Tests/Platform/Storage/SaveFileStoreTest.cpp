/*
 * Checks that SaveFileStore keeps typed entries in one JSON file and does not lose or overwrite
 * data when something goes wrong. A second store on the same folder plays the part of a restart,
 * so what it returns must come from the file and not from the first store's memory. The later
 * tests damage the file, block its path or make writes fail, then compare the file's contents with
 * what was there before.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Platform/Engine/Log.h"
#include "Platform/Storage/SaveFileStore.h"
#include "Platform/Storage/StorageError.h"
#include "Tests/Platform/Storage/FileSizeLimit.h"
#include "Tests/Support/ScratchFolder.h"

using namespace Platform::Storage;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using TestSupport::ScratchFolder;

namespace {

// Runs the call and returns the text of the expected error. Error is named by the caller and Call
// is deduced; an exception of another type passes through and fails the test. If nothing is
// thrown, the failure is recorded and the result is empty.
template <typename Error, typename Call>
std::string MessageOf(Call call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "the expected error was not thrown";
    return {};
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(SaveFileStore, EntriesOfEveryTypeSurviveARestart) {
    ScratchFolder scratch;
    {
        SaveFileStore store(scratch.Path());
        store.SaveBool("IsAuditor", true);
        store.SaveInt("min", std::numeric_limits<std::int32_t>::min());
        store.SaveInt("max", std::numeric_limits<std::int32_t>::max());
        store.SaveString("AuditorUrl", "https://审核.example/api?a=1&b=\"2\"");
        store.SaveString("empty", "");
        // Saving under an existing key replaces the type along with the value.
        store.SaveInt("changes type", 7);
        store.SaveString("changes type", "now a text");
    }
    SaveFileStore restarted(scratch.Path());
    EXPECT_EQ(restarted.File(), scratch / "SaveFile.json");
    EXPECT_TRUE(restarted.LoadBool("IsAuditor"));
    EXPECT_EQ(restarted.LoadInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(restarted.LoadInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(restarted.LoadString("AuditorUrl"), "https://审核.example/api?a=1&b=\"2\"");
    EXPECT_TRUE(restarted.Exists("empty"));
    // A stored empty text counts as a value, so the default is not used.
    EXPECT_EQ(restarted.LoadString("empty", "default"), "");
    EXPECT_EQ(restarted.LoadString("changes type"), "now a text");
}

TEST(SaveFileStore, MissingKeysFailWithoutADefaultAndGiveTheDefaultWithOne) {
    ScratchFolder scratch;
    SaveFileStore store(scratch.Path());
    EXPECT_FALSE(store.Exists("playerId"));  // no file yet
    EXPECT_EQ(store.LoadInt("playerId", 0), 0);
    EXPECT_FALSE(store.LoadBool("flag", false));
    EXPECT_EQ(store.LoadString("text", "fallback"), "fallback");
    EXPECT_TRUE(Contains(MessageOf<KeyNotFoundError>([&] { store.LoadInt("playerId"); }), "\"playerId\""));
    EXPECT_THROW(store.LoadBool("flag"), KeyNotFoundError);
    EXPECT_THROW(store.LoadString("text"), KeyNotFoundError);
    EXPECT_FALSE(std::filesystem::exists(store.File())) << "reads must not create the file";
}

TEST(SaveFileStore, DeleteRemovesTheEntryFromTheFile) {
    ScratchFolder scratch;
    SaveFileStore store(scratch.Path());
    store.SaveInt("a", 1);
    store.SaveInt("b", 2);
    EXPECT_TRUE(store.Delete("a"));
    // The second call finds nothing to remove and reports that with false instead of an error.
    EXPECT_FALSE(store.Delete("a"));
    SaveFileStore restarted(scratch.Path());
    EXPECT_FALSE(restarted.Exists("a"));
    EXPECT_EQ(restarted.LoadInt("b"), 2);
}

TEST(SaveFileStore, ReadingAnEntryAsAnotherTypeIsAnErrorEvenWithADefault) {
    ScratchFolder scratch;
    SaveFileStore store(scratch.Path());
    store.SaveInt("AuditorDevType", 1);
    store.SaveString("AuditorUrl", "1");
    store.SaveBool("IsAuditor", true);

    EXPECT_TRUE(Contains(MessageOf<TypeMismatchError>([&] { store.LoadString("AuditorDevType"); }),
                         "\"AuditorDevType\" holds an integer, not a text"));
    // A default stands in for a missing key only. If it also covered a wrong type, the caller
    // would take the stored entry for absent.
    EXPECT_THROW(store.LoadString("AuditorDevType", ""), TypeMismatchError);
    EXPECT_THROW(store.LoadBool("AuditorDevType"), TypeMismatchError);
    // The text "1" is not parsed into a number, and in the next line a bool is not turned into
    // one.
    EXPECT_THROW(store.LoadInt("AuditorUrl", 0), TypeMismatchError);
    EXPECT_THROW(store.LoadInt("IsAuditor"), TypeMismatchError);
    EXPECT_THROW(store.LoadString("IsAuditor"), TypeMismatchError);
}

TEST(SaveFileStore, ACorruptFileIsCopiedAsideAndTheStoreStartsEmpty) {
    // Two hundred nested arrays: well-formed JSON, but no text, although the entry that holds them
    // claims to be a string.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The first two are no JSON at all. Most others parse but have the wrong shape: no object at
    // the top, a missing or different format, entries as a list, a missing or unknown type, or a
    // value that does not fit its type. 2147483648 is one more than a 32-bit integer can hold, and
    // the byte ff cannot occur in UTF-8.
    const std::string contents[] = {
        "",
        "{ not json",
        "[1, 2]",
        R"({"entries": {}})",
        R"({"format": 2, "entries": {}})",
        R"({"format": 1, "entries": []})",
        R"({"format": 1, "entries": {"k": {"type": "int", "value": "5"}}})",
        R"({"format": 1, "entries": {"k": {"type": "int", "value": 2147483648}}})",
        R"({"format": 1, "entries": {"k": {"type": "int", "value": 1.5}}})",
        R"({"format": 1, "entries": {"k": {"type": "float", "value": 1.5}}})",
        R"({"format": 1, "entries": {"k": {"value": true}}})",
        "{\"format\": 1, \"entries\": {\"k\": {\"type\": \"string\", \"value\": \"\xff\"}}}",
        R"({"format": 1, "entries": {"k": {"type": "string", "value": )" + deep + "}}}",
    };
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.substr(0, 80));
        ScratchFolder scratch;
        // Made before the damaged file is written and before the log capture starts. The error is
        // still captured below, so the store reads its file at first use, not in the constructor.
        SaveFileStore store(scratch.Path());
        ScratchFolder::WriteText(store.File(), content);
        const std::filesystem::path copy = store.File().string() + ".corrupt";

        LogCapture log;
        EXPECT_EQ(store.LoadInt("k", 7), 7);
        EXPECT_TRUE(log.Contains(LogLevel::Error, copy.string())) << "the error names the copy";
        // The copy must match byte for byte, so that whatever was in the damaged file can still be
        // recovered.
        EXPECT_EQ(ScratchFolder::ReadText(copy), content);
        EXPECT_FALSE(store.Exists("k"));
        store.SaveInt("k", 1);
        EXPECT_EQ(SaveFileStore(scratch.Path()).LoadInt("k"), 1);
        // Saving replaced the damaged file with a good one, so neither the later calls nor the
        // fresh store report it again.
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u) << "copied once";
    }
}

TEST(SaveFileStore, ACorruptFileThatCannotBeCopiedIsLeftAloneAndRefused) {
    ScratchFolder scratch;
    SaveFileStore store(scratch.Path());
    ScratchFolder::WriteText(store.File(), "garbage");
    ScratchFolder::WriteText(store.File().string() + ".corrupt", "older copy");
    // Together with the plain ".corrupt" this takes 100 names, up to ".corrupt.100", which leaves
    // the store no name for another copy.
    for (int n = 2; n <= 100; ++n) ScratchFolder::WriteText(store.File().string() + ".corrupt." + std::to_string(n), "older copy");

    const std::string message = MessageOf<CorruptFileError>([&] { store.LoadInt("k", 0); });
    EXPECT_TRUE(Contains(message, store.File().string())) << message;
    // Without a copy, writing would destroy the only remaining data, so changes are refused just
    // like reads, even those with a default.
    EXPECT_THROW(store.SaveInt("other", 1), CorruptFileError);
    EXPECT_THROW(store.Delete("k"), CorruptFileError);
    EXPECT_EQ(ScratchFolder::ReadText(store.File()), "garbage");
}

TEST(SaveFileStore, AnUnreadableFileIsAReadErrorAndStaysAsItIs) {
    ScratchFolder scratch;
    SaveFileStore store(scratch.Path());
    // Creates a folder at the path of the save file itself, which makes reading fail for root as
    // well.
    std::filesystem::create_directories(store.File() / "inside");
    EXPECT_THROW(store.LoadBool("k", false), ReadError);
    // Saving has to read the existing entries first, so it fails with the read error before
    // anything is written.
    EXPECT_THROW(store.SaveBool("k", true), ReadError);
    EXPECT_TRUE(std::filesystem::is_directory(store.File() / "inside"));
}

TEST(SaveFileStore, AFailedWriteLosesNoEntry) {
    ScratchFolder scratch;
    SaveFileStore store(scratch.Path());
    store.SaveString("AuditorCdnAddress", "https://cdn.example");
    const std::string before = ScratchFolder::ReadText(store.File());
    {
        // Eight bytes are less than the file needs, so the write breaks off partway.
        Tests::FileSizeLimit diskFull(8);
        EXPECT_THROW(store.SaveString("AuditorCdnBackupAddress", "https://backup.example"), WriteError);
    }
    // The byte c3 opens a two-byte character, but 28 is no continuation byte. Such text cannot be
    // stored as JSON, and the same holds for the key in the next line.
    EXPECT_THROW(store.SaveString("text", "\xc3\x28 is not UTF-8"), WriteError);
    EXPECT_THROW(store.SaveInt("\xff", 1), WriteError);

    // Comparing the whole text shows that none of the three failed saves changed the file.
    EXPECT_EQ(ScratchFolder::ReadText(store.File()), before);
    SaveFileStore restarted(scratch.Path());
    EXPECT_EQ(restarted.LoadString("AuditorCdnAddress"), "https://cdn.example");
    EXPECT_FALSE(restarted.Exists("AuditorCdnBackupAddress"));
    EXPECT_FALSE(restarted.Exists("text"));
}
