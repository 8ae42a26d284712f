#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Engine/Log.h"
#include "Scripts/Base/Tool/ConstPath.h"
#include "Scripts/Base/Tool/FoundationErrors.h"
#include "Scripts/Base/Tool/LuaTxt.h"
#include "Tests/Scripts/Base/FoundationTestApp.h"
#include "Tests/Scripts/Base/Tool/BaseTxtToolsTestAccess.h"

namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

constexpr const char* kWorkedExample =
    "-- environment of the sample\n"
    "MaxRetry = 3\n"
    "TimeoutMs = 15000\n"
    "BigCount = 1234567890\n"
    "Ratio = 0.75\n"
    "Title = \"Hello World\"\n"
    "Enabled = true\n"
    "Mask = 0x00FF\n"
    "Levels = { 1, 2, 3 }\n"
    "Weights = {0.5, 1, 2.25}\n"
    "Names = {\"a\", \"x y\"}\n"
    "Flags = {true, False}\n"
    "Ids = {12345678901, 2}\n"
    "Query = \"a=b\"\n"
    "   -- Indented = 1\n"
    "Note without equals sign\n";

// A store filled from a text the way the app reads it: the resource "Res/Config/Cfg".
class LuaTxtTest : public ::testing::TestWithParam<char> {
protected:
    LuaTxt ReadThroughResources(const std::string& text) {
        app.WriteConfig(text);
        LuaTxt store{std::string(ConstPath::ConfigLua)};
        BaseTxtToolsTestAccess::ReadLuaTxt(store);
        return store;
    }

    static LuaTxt Read(const std::string& text) {
        LuaTxt store("Res/Config/Cfg");
        store.ReadText(text);
        return store;
    }

    FoundationTestApp app{GetParam()};
};

class LuaTxtReadTest : public LuaTxtTest {};

TEST_P(LuaTxtReadTest, WorkedExampleGivesExactlyTheListedTables) {
    LuaTxt store = ReadThroughResources(kWorkedExample);

    EXPECT_THAT(store.IntTable(), UnorderedElementsAre(Pair("MaxRetry", 3), Pair("TimeoutMs", 15000), Pair("Mask", 255),
                                                       Pair("--Indented", 1)));
    EXPECT_THAT(store.LongTable(), ElementsAre(Pair("BigCount", 1234567890)));
    EXPECT_THAT(store.FloatTable(), ElementsAre(Pair("Ratio", 0.75f)));
    EXPECT_THAT(store.StrTable(), UnorderedElementsAre(Pair("Title", "HelloWorld"), Pair("Query", "a=b")));
    EXPECT_THAT(store.BoolTable(), ElementsAre(Pair("Enabled", true)));
    EXPECT_THAT(store.IntArrayTable(), ElementsAre(Pair("Levels", ElementsAre(1, 2, 3))));
    EXPECT_THAT(store.FloatArrayTable(), ElementsAre(Pair("Weights", ElementsAre(0.5f, 1.0f, 2.25f))));
    EXPECT_THAT(store.StrArrayTable(), ElementsAre(Pair("Names", ElementsAre("a", "xy"))));
    EXPECT_THAT(store.BoolArrayTable(), ElementsAre(Pair("Flags", ElementsAre(true, false))));
    EXPECT_THAT(store.LongArrayTable(), ElementsAre(Pair("Ids", ElementsAre(12345678901LL, 2LL))));

    EXPECT_EQ(store.GetInt("BigCount"), -1);
    EXPECT_EQ(store.GetLong("BigCount"), 1234567890);
}

TEST_P(LuaTxtReadTest, MissingAssetLeavesTheTablesAsTheyAre) {
    LuaTxt store{std::string(ConstPath::ConfigLua)};
    store.SetInt("Kept", 7);
    BaseTxtToolsTestAccess::ReadLuaTxt(store);
    EXPECT_THAT(store.IntTable(), ElementsAre(Pair("Kept", 7)));
}

// Every failure: the line before the bad one is read, the line after it is not.
TEST_P(LuaTxtReadTest, FailuresStopTheReadingAndKeepTheLinesBefore) {
    enum class Kind { Format, Overflow, Duplicate };
    const struct {
        const char* line;
        Kind kind;
    } cases[] = {
        {"Late = 5--late", Kind::Format},
        {"Capital = True", Kind::Format},
        {"Exponent = 1e5", Kind::Format},
        {"Nothing =", Kind::Format},
        {"FlagWithTail = trueX", Kind::Format},
        {"FlagWithDigit = true1", Kind::Format},
        {"HexEmpty = 0x", Kind::Format},
        {"HexLetter = 0x12G4", Kind::Format},
        {"HexTooLong = 0x123456789", Kind::Overflow},
        {"LongTooBig = 9223372036854775808", Kind::Overflow},
        {"Float = 1.2.3", Kind::Format},
        {"Quote = \"", Kind::Format},
        {"Unclosed = {1, 2", Kind::Format},
        {"IntThenFloat = {7, 1.5}", Kind::Format},
        {"IntThenWord = {1, x}", Kind::Format},
        {"IntTooBig = {1, 12345678901}", Kind::Overflow},
        {"Nested = {{1}, 2}", Kind::Format},
        {"FlagThenNumber = {true, 1}", Kind::Format},
        {"TextThenBare = {\"a\", b}", Kind::Format},
        {"HexThenEmpty = {0x1, 0x}", Kind::Format},
        {"Trailing = {1, }", Kind::Format},
        {"Before = 9", Kind::Duplicate},
    };
    for (const auto& c : cases) {
        LuaTxt store("Res/Config/Cfg");
        const std::string text = std::string("Before = 1\r\n") + c.line + "\r\nAfter = 2\r\n";
        switch (c.kind) {
            case Kind::Format: EXPECT_THROW(store.ReadText(text), FormatError) << c.line; break;
            case Kind::Overflow: EXPECT_THROW(store.ReadText(text), OverflowError) << c.line; break;
            case Kind::Duplicate: EXPECT_THROW(store.ReadText(text), DuplicateKeyError) << c.line; break;
        }
        EXPECT_TRUE(store.HaveInt("Before")) << c.line;
        EXPECT_FALSE(store.HaveInt("After")) << c.line;
    }
    for (const char* emptyText : {"", "null"}) {
        LuaTxt store("Res/Config/Cfg");
        EXPECT_THROW(store.ReadText(emptyText), FormatError) << '"' << emptyText << '"';
    }
}

// A failure keeps its kind and says where: the file, the line (CR LF counts once) and the key,
// in words of the configuration text (no helper's name), with a NUL shown rather than ending the message.
TEST_P(LuaTxtReadTest, FailuresNameTheFileTheLineAndTheKey) {
    const struct {
        std::string text;
        std::vector<std::string> pieces;  // in this order
    } cases[] = {
        {"A = 1\n=== garbage\n", {"line 2, key \"\": ", "\"==garbage\" is not an integer"}},
        {"A = 1\r\nB = 2\r\nx = 1.2.3\r\n", {"line 3, key \"x\": ", "\"1.2.3\" is not a number"}},
        {"A = 1\rHex = 0x12G4\r", {"line 2, key \"Hex\": ", "\"0x12G4\" is not a hexadecimal integer"}},
        {std::string("Nul = 1\0tail\n", 13), {"line 1, key \"Nul\": ", "\"1\\x00tail\" is not an integer"}},
        {"-- note\n\nList = {1, x}\n", {"line 3, key \"List\": ", "element 2 of the array, \"x\" is not an integer"}},
        {"Big = 9223372036854775808\n", {"line 1, key \"Big\": ", "does not fit a 64-bit integer"}},
        {"A = 1\nA = 2\n", {"line 2, key \"A\": ", "stands twice in the integer table"}},
    };
    for (const auto& c : cases) {
        app.WriteConfig(c.text);
        LuaTxt store{std::string(ConstPath::ConfigLua)};
        std::string message;
        try {
            BaseTxtToolsTestAccess::ReadLuaTxt(store);
        } catch (const FoundationError& error) {
            message = error.what();
        }
        SCOPED_TRACE(message);
        ASSERT_EQ(message.rfind(app.Profile().resourcesPath.string() + "/Res/Config/Cfg.txt line ", 0), 0u);
        std::size_t at = 0;
        for (const std::string& piece : c.pieces) {
            at = message.find(piece, at);
            ASSERT_NE(at, std::string::npos) << piece;
        }
        EXPECT_EQ(message.find("ToFloatWithLanguage"), std::string::npos);
        EXPECT_EQ(message.find("GetIntByHexStr"), std::string::npos);
    }
    // The kinds of errors stay those of the reader.
    app.WriteConfig("x = 1.2.3\n");
    LuaTxt store{std::string(ConstPath::ConfigLua)};
    EXPECT_THROW(BaseTxtToolsTestAccess::ReadLuaTxt(store), FormatError);
    app.WriteConfig("A = 1\nA = 2\n");
    EXPECT_THROW(BaseTxtToolsTestAccess::ReadLuaTxt(store), DuplicateKeyError);
}

TEST_P(LuaTxtReadTest, IntegerLengthDecidesBetweenTheIntAndLongTables) {
    LuaTxt store = Read(
        "TenDigits = 1000000000\n"
        "NineDigitsNegative = -100000000\n"
        "NineDigits = 999999999\n"
        "Minus = -1\n"
        "HexTenCharacters = 0xFFFFFFFF\n"
        "Padded = \t42\t\n");
    EXPECT_THAT(store.LongTable(),
                UnorderedElementsAre(Pair("TenDigits", 1000000000LL), Pair("NineDigitsNegative", -100000000LL)));
    EXPECT_THAT(store.IntTable(), UnorderedElementsAre(Pair("NineDigits", 999999999), Pair("Minus", -1),
                                                       Pair("HexTenCharacters", -1), Pair("Padded", 42)));
    // -1 stored and -1 for a missing key look alike; HaveInt tells them apart.
    EXPECT_EQ(store.GetInt("Minus"), store.GetInt("Missing"));
    EXPECT_TRUE(store.HaveInt("Minus"));
    EXPECT_FALSE(store.HaveInt("Missing"));
}

TEST_P(LuaTxtReadTest, LineRulesCommentsQuotesAndKeysInSeveralTables) {
    LuaTxt store = Read(
        "\xEF\xBB\xBF"
        "First = 1\r"
        "Same = 5\n"
        "Same = false\r\n"
        "\t-- Tabbed = 2\n"
        "--Comment = 3\n"
        "Open = \"abc\n"
        "OpenChinese = \"你好\n"
        "Inner = \"say \"hi\"\"\n"
        "Floats = {1.5, 7}\n"
        "Words = {\"a,b\", \"c\"}\n"
        "ChineseWords = {\"你好, 世界\"}\n"
        "Hexes = {0x10, 0xFF}\n"
        "TabFlag = true\t\n"
        "WideSpaceFlag = false\xE3\x80\x80\n");
    EXPECT_EQ(store.GetInt("First"), 1) << "a byte-order mark must not hide the first key";
    EXPECT_EQ(store.GetInt("Same"), 5);
    EXPECT_TRUE(store.HaveBool("Same"));
    EXPECT_FALSE(store.GetBool("Same"));
    EXPECT_EQ(store.GetInt("\t--Tabbed"), 2);
    EXPECT_FALSE(store.HaveInt("--Comment"));
    EXPECT_EQ(store.GetStr("Open"), "ab");
    EXPECT_EQ(store.GetStr("OpenChinese"), "你") << "the last character goes whole, not its last byte";
    EXPECT_EQ(store.GetStr("Inner"), "say\"hi\"");
    EXPECT_THAT(store.GetFloatArray("Floats"), ElementsAre(1.5f, 7.0f));
    // A comma inside quotes still splits: the pieces "a and b" each lose their first and last character.
    EXPECT_THAT(store.GetStrArray("Words"), ElementsAre("", "", "c"));
    EXPECT_THAT(store.GetStrArray("ChineseWords"), ElementsAre("你", "界"));  // whole characters at both ends
    EXPECT_THAT(store.GetIntArray("Hexes"), ElementsAre(16, 255));
    // A flag may be followed by white space only.
    EXPECT_TRUE(store.GetBool("TabFlag"));
    EXPECT_TRUE(store.HaveBool("WideSpaceFlag"));
}

TEST_P(LuaTxtReadTest, LineEndingsReadAlike) {
    for (const char* ending : {"\r", "\n", "\r\n"}) {
        LuaTxt store = Read(std::string("A = 1") + ending + "B = \"x\"" + ending + "C = {1,2}");
        EXPECT_EQ(store.GetInt("A"), 1);
        EXPECT_EQ(store.GetStr("B"), "x");
        EXPECT_THAT(store.GetIntArray("C"), ElementsAre(1, 2));
    }
}

TEST_P(LuaTxtReadTest, EmptyArraysAreLoggedAndNotStored) {
    LogCapture log;
    LuaTxt store = Read("None = {}\nNull = {null}\nAfter = 1\n");
    EXPECT_THAT(log.Lines(LogLevel::Info), ElementsAre("有空数组! None = {}", "有空数组! Null = {null}"));
    EXPECT_THAT(store.IntArrayTable(), IsEmpty());
    EXPECT_THAT(store.StrArrayTable(), IsEmpty());
    EXPECT_EQ(store.GetInt("After"), 1);
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, LuaTxtReadTest, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return info.param == '.' ? std::string("Point") : std::string("Comma");
                         });

TEST(LuaTxtLookupTest, MissingKeysSettersAndInit) {
    LuaTxt store("Res/Config/Cfg");
    store.ReadText("Count = 4\nLevels = {1, 2}\n");

    EXPECT_FALSE(store.GetBool("Missing"));
    EXPECT_EQ(store.GetInt("Missing"), -1);
    EXPECT_EQ(store.GetStr("Missing"), std::nullopt);
    EXPECT_THROW(store.GetLong("Missing"), KeyNotFoundError);
    EXPECT_THROW(store.GetFloat("Missing"), KeyNotFoundError);
    EXPECT_THROW(store.GetBoolArray("Missing"), KeyNotFoundError);
    EXPECT_THROW(store.GetIntArray("Missing"), KeyNotFoundError);
    EXPECT_THROW(store.GetLongArray("Missing"), KeyNotFoundError);
    EXPECT_THROW(store.GetFloatArray("Missing"), KeyNotFoundError);
    EXPECT_THROW(store.GetStrArray("Missing"), KeyNotFoundError);
    EXPECT_FALSE(store.HaveLong("Missing") || store.HaveFloat("Missing") || store.HaveStr("Missing"));

    // Keys compare exactly.
    EXPECT_EQ(store.GetInt("count"), -1);

    store.SetInt("Count", 9);
    store.SetBool("Fresh", true);
    EXPECT_EQ(store.GetInt("Count"), 9);
    EXPECT_TRUE(store.GetBool("Fresh"));

    // The array lookups hand out the stored array itself.
    store.GetIntArray("Levels").push_back(3);
    EXPECT_THAT(store.GetIntArray("Levels"), ElementsAre(1, 2, 3));

    store.Init();
    EXPECT_FALSE(store.HaveInt("Count"));
    EXPECT_FALSE(store.HaveBool("Fresh"));
    EXPECT_EQ(store.Path(), "Res/Config/Cfg");
    store.ReadText("Count = 1\n");  // emptied, so no duplicate
    EXPECT_EQ(store.GetInt("Count"), 1);
}

}  // namespace
