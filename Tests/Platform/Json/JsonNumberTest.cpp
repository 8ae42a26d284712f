#include "Platform/Json/JsonNumber.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using Platform::Json::JsonNumber;

struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> asInt32;
    std::optional<std::uint8_t> asUint8;
};

TEST(JsonNumber, WholeNumbersWithinRangeReadAndEverythingElseIsAbsent) {
    const IntegerCase cases[] = {
        {"0", 0, 0},
        {"255", 255, 255},
        {"256", 256, std::nullopt},
        {"-1", -1, std::nullopt},
        {"3.0", 3, 3},
        {"2.5", std::nullopt, std::nullopt},
        {"2147483647", 2147483647, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"1e10", std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const IntegerCase& c : cases) {
        const json value = json::parse(c.text);
        EXPECT_EQ(JsonNumber::ToInteger<std::int32_t>(value), c.asInt32) << c.text;
        EXPECT_EQ(JsonNumber::ToInteger<std::uint8_t>(value), c.asUint8) << c.text;
    }
}

TEST(JsonNumber, SixtyFourBitLimitsAreExact) {
    EXPECT_EQ(JsonNumber::ToInteger<std::int64_t>(json::parse("9223372036854775807")),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(JsonNumber::ToInteger<std::int64_t>(json::parse("9223372036854775808")), std::nullopt);
    // 2^63 written as a float rounds to exactly 2^63, one past the largest int64.
    EXPECT_EQ(JsonNumber::ToInteger<std::int64_t>(json::parse("9.223372036854775807e18")), std::nullopt);
    EXPECT_EQ(JsonNumber::ToInteger<std::uint64_t>(json::parse("18446744073709551615")),
              std::numeric_limits<std::uint64_t>::max());
}

TEST(JsonNumber, FloatsMustStayFiniteAsThirtyTwoBitValues) {
    EXPECT_EQ(JsonNumber::ToFiniteFloat(json::parse("1.5")), 1.5f);
    EXPECT_EQ(JsonNumber::ToFiniteFloat(json::parse("-7")), -7.0f);
    EXPECT_EQ(JsonNumber::ToFiniteFloat(json::parse("3.4e38")), 3.4e38f);
    EXPECT_EQ(JsonNumber::ToFiniteFloat(json::parse("1e39")), std::nullopt);
    EXPECT_EQ(JsonNumber::ToFiniteFloat(json::parse("-1e39")), std::nullopt);
    EXPECT_EQ(JsonNumber::ToFiniteFloat(json::parse("\"1\"")), std::nullopt);
    EXPECT_EQ(JsonNumber::ToFiniteFloat(json(std::numeric_limits<double>::infinity())), std::nullopt);
}

}  // namespace
