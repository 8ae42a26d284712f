#include <gtest/gtest.h>

#include <re2/re2.h>

#include "Platform/Text/DateTimeText.h"
#include "Platform/Text/Uuid.h"

using namespace Platform::Text;
using namespace std::chrono;
using Platform::Engine::UtcTime;

TEST(DateTimeText, TheRoundTripFormHasSevenFractionalDigitsAndReadsBackExactly) {
    const UtcTime time = sys_days{year{2026} / 1 / 1} + hours{23} + minutes{5} + seconds{9} + microseconds{123456} +
                         nanoseconds{700};
    const std::string text = DateTimeText::FormatRoundTrip(time);
    EXPECT_EQ(text, "2026-01-01T23:05:09.1234567Z");
    EXPECT_EQ(DateTimeText::ParseInstant(text), time);
    EXPECT_EQ(DateTimeText::FormatRoundTrip(sys_days{year{1969} / 12 / 31}), "1969-12-31T00:00:00.0000000Z");
}

TEST(DateTimeText, InstantsWithAndWithoutZones) {
    const UtcTime noon = sys_days{year{2024} / 5 / 1} + hours{12};
    const struct {
        const char* text;
        std::optional<UtcTime> instant;
    } cases[] = {
        {"2024-05-01T12:00:00Z", noon},
        {"2024-05-01T12:00:00", noon},
        {" 2024-05-01 12:00 ", noon},
        {"2024-05-01T14:00:00+02:00", noon},
        {"2024-05-01T07:30:00-0430", noon},
        {"2024-05-01T12:00:00.000000000001Z", noon},
        {"2024-05-01", sys_days{year{2024} / 5 / 1}},
        {"2024-02-29", sys_days{year{2024} / 2 / 29}},
        {"2023-02-29", std::nullopt},
        {"2024-05-01T12:60", std::nullopt},
        {"2024-05-01T12:00:00+15:00", std::nullopt},
        {"2024-05-01T12:00:00Zjunk", std::nullopt},
        {"2024-05-01T", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeText::ParseInstant(c.text), c.instant) << c.text;
}

TEST(Uuid, CompactUuidsAreFreshVersionFourHexDigits) {
    const RE2 compact("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}");
    const std::string first = Uuid::NewCompact();
    EXPECT_TRUE(RE2::FullMatch(first, compact)) << first;
    EXPECT_NE(Uuid::NewCompact(), first);
}
