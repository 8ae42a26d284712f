#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Base/Tool/FoundationErrors.h"
#include "Scripts/Base/Tool/StringExtension.h"
#include "Tests/Scripts/Base/FoundationTestApp.h"

namespace {

using Pieces = std::optional<std::vector<std::string>>;
using OptionalText = StringExtension::OptionalText;

// Which error, if any, an operation raised.
enum class Raised { Nothing, Format, Overflow, Argument, OutOfRange };

template <class Operation>
Raised RaisedBy(Operation operation) {
    try {
        operation();
    } catch (const FormatError&) {
        return Raised::Format;
    } catch (const OverflowError&) {
        return Raised::Overflow;
    } catch (const ArgumentError&) {
        return Raised::Argument;
    } catch (const OutOfRangeError&) {
        return Raised::OutOfRange;
    }
    return Raised::Nothing;
}

std::string Show(OptionalText text) { return text ? "\"" + std::string(*text) + "\"" : "absent"; }

TEST(StringExtensionTest, IsNullIsTrueOnlyForAbsentEmptyAndLowercaseNull) {
    const struct {
        OptionalText source;
        bool expected;
    } cases[] = {
        {std::nullopt, true}, {"", true},       {"null", true}, {"NULL", false},
        {"Null", false},      {" null", false}, {"nul", false}, {"null ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtension::IsNull(c.source), c.expected) << Show(c.source);
}

TEST(StringExtensionTest, SplitToArrayKeepsEmptyPiecesAndSplitsAtEachFlagCharacter) {
    const struct {
        OptionalText str;
        OptionalText flag;
        Pieces expected;
    } cases[] = {
        {"a,,b", ",", std::vector<std::string>{"a", "", "b"}},
        {"null", ",", std::nullopt},
        {"", ",", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {"Key1=1\r\nKey2=2", "\r\n", std::vector<std::string>{"Key1=1", "", "Key2=2"}},
        {"a\r\n", "\r\n", std::vector<std::string>{"a", "", ""}},
        {"a\rb\nc", "\r\n", std::vector<std::string>{"a", "b", "c"}},
        {",", ",", std::vector<std::string>{"", ""}},
        {"abc", ",", std::vector<std::string>{"abc"}},
        // An empty flag splits at white space, multi-byte spaces included.
        {"a b\tc\xE3\x80\x80"
         "d",
         "", std::vector<std::string>{"a", "b", "c", "d"}},
        // A multi-byte flag character is one separator, not three.
        {"a\xEF\xBC\x8C"
         "b",
         "\xEF\xBC\x8C", std::vector<std::string>{"a", "b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtension::SplitToArray(c.str, c.flag), c.expected) << Show(c.str) << " at " << Show(c.flag);
    }
    EXPECT_THROW(StringExtension::SplitToArray("a,b", std::nullopt), ArgumentError);
}

TEST(StringExtensionTest, RemoveStrRemovesFirstOrAllOccurrencesIncludingThoseFormedByJoining) {
    const struct {
        std::string source;
        std::string flag;
        bool all;
        std::string expected;
    } cases[] = {
        {"x y z", " ", false, "xy z"}, {"x y z", " ", true, "xyz"},
        {"aabb", "ab", false, "ab"},   {"aabb", "ab", true, ""},
        {"ababa", "aba", true, "ba"},  {"aaabbb", "ab", true, ""},
        {"abc", "q", true, "abc"},     {"abc", "", true, "abc"},
        {"", "a", true, ""},           {"Title=\"Hello World\"", " ", true, "Title=\"HelloWorld\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtension::RemoveStr(c.source, c.flag, c.all), c.expected)
            << c.source << " without " << c.flag << (c.all ? " (all)" : "");
    }
    EXPECT_THROW(StringExtension::RemoveStr(std::nullopt, " ", true), ArgumentError);
    EXPECT_THROW(StringExtension::RemoveStr("a b", std::nullopt, false), ArgumentError);
}

TEST(StringExtensionTest, GetIntByHexStrKeepsTheBitPatternAndRejectsBadDigits) {
    const struct {
        OptionalText hex;
        std::int32_t expected;
        Raised raised;
    } cases[] = {
        {"0xff", 255, Raised::Nothing},
        {"0xFFFFFFFF", -1, Raised::Nothing},
        {"0x7FFFFFFF", 2147483647, Raised::Nothing},
        {"0x80000000", std::numeric_limits<std::int32_t>::min(), Raised::Nothing},
        {"0x0000001F", 31, Raised::Nothing},
        {"0x00000000FF", 255, Raised::Nothing},  // leading zeros are not significant
        {"#xFF", 255, Raised::Nothing},          // the prefix is skipped unseen
        {"零x1F", 31, Raised::Nothing},          // two characters, not two bytes
        {"零一FF", 255, Raised::Nothing},
        {"x零F", 15, Raised::Nothing},
        {"零", 0, Raised::OutOfRange},           // one character, though three bytes
        {"0x", 0, Raised::Format},
        {"0xG1", 0, Raised::Format},
        {"0x-1", 0, Raised::Format},
        {"0x 1", 0, Raised::Format},
        {"0x0x1", 0, Raised::Format},
        {"0x100000000", 0, Raised::Overflow},
        {"0", 0, Raised::OutOfRange},
        {"", 0, Raised::OutOfRange},
        {std::nullopt, 0, Raised::Argument},
    };
    for (const auto& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(RaisedBy([&] { value = StringExtension::GetIntByHexStr(c.hex); }), c.raised) << Show(c.hex);
        if (c.raised == Raised::Nothing) {
            EXPECT_EQ(value, c.expected) << Show(c.hex);
        }
    }
}

TEST(StringExtensionTest, CompareVersionComparesNumericSegments) {
    const struct {
        OptionalText version1;
        OptionalText version2;
        std::int32_t expected;
    } cases[] = {
        {"1.2.3", "1.2.10", -1},
        {"2.0", "1.99.99", 1},
        {"1.2", "1.2.0", 0},
        {"1.10", "1.9", 1},
        {"01.2", "1.2", 0},
        {"1.2.x", "1.2", 0},
        {"1.-1", "1.0", -1},
        {"1. 2", "1.2", 0},
        {"1.99999999999", "1.0", 0},  // beyond 32 bits reads as 0
        {"1..2", "1.0.2", 0},
        {"", "1.0", -1},
        {"1.0", std::nullopt, 1},
        {std::nullopt, "", 0},
        {std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtension::CompareVersion(c.version1, c.version2), c.expected)
            << Show(c.version1) << " vs " << Show(c.version2);
    }
}

TEST(StringExtensionTest, GetHashIsTheNonNegativeByteHashAndZeroForBlankTexts) {
    for (OptionalText blank : {OptionalText{}, OptionalText{""}, OptionalText{"   "}, OptionalText{"\t\r\n"},
                               OptionalText{"\xE3\x80\x80"}}) {
        EXPECT_EQ(StringExtension::GetHash(blank), 0) << Show(blank);
    }
    EXPECT_EQ(StringExtension::GetHash("a"), 5381 * 33 + 'a');
    EXPECT_EQ(StringExtension::GetHash("device-42"), StringExtension::GetHash(std::string("device-42")));
    // This text hashes to the most negative 32-bit value, whose absolute value needs 64 bits.
    EXPECT_EQ(StringExtension::GetHash("LCNHgmb"), 2147483648LL);
    for (const char* text : {"a", "zz", "设备", "0123456789abcdef", "device-42"}) {
        EXPECT_GE(StringExtension::GetHash(text), 0) << text;
    }
}

// ---- the device's number format ----

class NumberFormatTest : public ::testing::TestWithParam<char> {
protected:
    FoundationTestApp app{GetParam()};

    // "1.50KB" written with the device's separator.
    std::string Localised(std::string text) const {
        for (char& c : text) {
            if (c == '.') c = GetParam();
        }
        return text;
    }
};

TEST_P(NumberFormatTest, ToFloatWithLanguageReadsEitherSeparatorButNoGroupSeparator) {
    const char separator = GetParam();
    const struct {
        OptionalText source;
        float expected;
        Raised raised;
        char onlyOn;  // 0: on every device
    } cases[] = {
        {"0.75", 0.75f, Raised::Nothing, 0},       {"1.5e3", 1500.0f, Raised::Nothing, 0},
        {" -2.5\t", -2.5f, Raised::Nothing, 0},    {"+.5", 0.5f, Raised::Nothing, 0},
        {"5.", 5.0f, Raised::Nothing, 0},          {"1e5", 100000.0f, Raised::Nothing, 0},
        {"1E-2", 0.01f, Raised::Nothing, 0},       {"1e-50", 0.0f, Raised::Nothing, 0},  // too small reads as zero
        {"0,75", 0.0f, Raised::Format, '.'},       {"0,75", 0.75f, Raised::Nothing, ','},
        {"1,000.5", 0.0f, Raised::Format, 0},      {"1.5.2", 0.0f, Raised::Format, 0},
        {"1.5e", 0.0f, Raised::Format, 0},         {"abc", 0.0f, Raised::Format, 0},
        {"NaN", 0.0f, Raised::Format, 0},          {"", 0.0f, Raised::Format, 0},
        {"3.5e38", 0.0f, Raised::Overflow, 0},     {"-1e39", 0.0f, Raised::Overflow, 0},
        {std::nullopt, 0.0f, Raised::Argument, 0},
    };
    for (const auto& c : cases) {
        if (c.onlyOn != 0 && c.onlyOn != separator) continue;
        float value = 0.0f;
        EXPECT_EQ(RaisedBy([&] { value = StringExtension::ToFloatWithLanguage(c.source); }), c.raised)
            << Show(c.source) << " with '" << separator << "'";
        if (c.raised == Raised::Nothing) {
            EXPECT_FLOAT_EQ(value, c.expected) << Show(c.source);
        }
    }
}

TEST_P(NumberFormatTest, FormatBytesWritesTwoDecimalsInTheDeviceFormat) {
    constexpr std::int64_t KB = 1024;
    const struct {
        std::int64_t bytes;
        const char* expected;
    } cases[] = {
        {0, "0.00B"},
        {1023, "1023.00B"},
        {-5, "-5.00B"},
        {1024, "1.00KB"},
        {1536, "1.50KB"},
        {1152, "1.13KB"},        // 1.125: a half rounds away from zero
        {1048575, "1024.00KB"},  // 1023.999 stays KB and rounds up in the text
        {KB * KB, "1.00MB"},
        {KB * KB * KB * 3 / 2, "1.50GB"},
        {KB * KB * KB * KB * KB, "1024.00TB"},
        {std::numeric_limits<std::int64_t>::max(), "8388608.00TB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtension::FormatBytes(c.bytes), Localised(c.expected)) << c.bytes;
    }
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, NumberFormatTest, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return info.param == '.' ? std::string("Point") : std::string("Comma");
                         });

}  // namespace
