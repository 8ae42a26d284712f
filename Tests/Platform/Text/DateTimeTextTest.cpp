/*
 * Checks the text forms of points in time, first written and read back as UTC, then read into the
 * device's local zone, and the form of compact UUIDs. Times count in ticks of 100 ns and must lie
 * in years 1 to 9999; text that is malformed or leads outside that range gives an empty optional,
 * not an exception. The local readings depend on the TZ variable, which belongs to the whole
 * process, so a fixture sets it for each case and puts it back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include <re2/re2.h>

#include "Platform/Text/DateTimeText.h"
#include "Platform/Text/Uuid.h"

using namespace Platform::Text;
using namespace std::chrono;
using Platform::Engine::UtcTime;

TEST(DateTimeText, TheRoundTripFormHasSevenFractionalDigitsAndReadsBackExactly) {
    // 123456 µs and 700 ns make 0.1234567 s: the last of the seven digits stands for 100 ns, so
    // nothing is lost on the way back.
    const UtcTime time = sys_days{year{2026} / 1 / 1} + hours{23} + minutes{5} + seconds{9} + microseconds{123456} +
                         nanoseconds{700};
    const std::string text = DateTimeText::FormatRoundTrip(time);
    EXPECT_EQ(text, "2026-01-01T23:05:09.1234567Z");
    EXPECT_EQ(DateTimeText::ParseInstant(text), DateTime::FromUtc(time));
    // A time before 1970 is a negative count from the epoch and must still give the right date,
    // with the fraction written out as zeros.
    EXPECT_EQ(DateTimeText::FormatRoundTrip(sys_days{year{1969} / 12 / 31}), "1969-12-31T00:00:00.0000000Z");
}

namespace {

DateTime Utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::At(y, m, d, hour, minute, second, DateTimeKind::Utc);
}

}  // namespace

TEST(DateTimeText, InstantsWithAndWithoutZones) {
    const DateTime noon = Utc(2024, 5, 1, 12);
    const DateTime lastTick{DateTime::LatestTicks, DateTimeKind::Utc};
    // Text without a zone counts as UTC here. An offset is subtracted: 14:00+02:00 is 12:00, and
    // 07:30-0430 is 07:30 + 4:30 = 12:00. Digits finer than a tick are dropped, outer spaces are
    // ignored, and offsets are accepted at 14 hours but not at 15.
    const struct {
        const char* text;
        std::optional<DateTime> instant;
    } cases[] = {
        {"2024-05-01T12:00:00Z", noon},
        {"2024-05-01T12:00:00", noon},
        {" 2024-05-01 12:00 ", noon},
        {"2024-05-01T14:00:00+02:00", noon},
        {"2024-05-01T07:30:00-0430", noon},
        {"2024-05-01T12:00:00.000000000001Z", noon},
        {"2024-05-01", Utc(2024, 5, 1)},
        {"2024-02-29", Utc(2024, 2, 29)},
        {"2023-02-29", std::nullopt},
        {"2024-05-01T12:60", std::nullopt},
        {"2024-05-01T12:00:00+15:00", std::nullopt},
        {"2024-05-01T12:00:00Zjunk", std::nullopt},
        {"2024-05-01T", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"", std::nullopt},
        // Every year 1 to 9999 reads, far past what the system clock's nanoseconds hold.
        {"0001-01-01", Utc(1, 1, 1)},
        {"0001-01-01T00:00:00.0000000Z", DateTime{DateTime::EarliestTicks, DateTimeKind::Utc}},
        {"1677-09-21T00:12:43Z", Utc(1677, 9, 21, 0, 12, 43)},
        {"2263-01-01", Utc(2263, 1, 1)},
        {"9999-12-31T23:59:59.9999999Z", lastTick},
        {"9999-12-31T23:59:59.9999999+14:00", DateTime{lastTick.sinceEpoch - hours{14}, DateTimeKind::Utc}},
        // An offset that carries the instant out of years 1 to 9999 is no reading.
        {"0001-01-01T00:00:00+00:01", std::nullopt},
        {"9999-12-31T23:59:59-00:01", std::nullopt},
        {"10000-01-01", std::nullopt},
        {"-0001-01-01", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeText::ParseInstant(c.text), c.instant) << c.text;
}

// The device's zone for one test; the previous one comes back afterwards.
class DateTimeTextInZone : public ::testing::Test {
protected:
    // The C library may keep using the old zone until tzset reads TZ again.
    void InZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    // Runs even when an assertion ended the test early, so the zone does not leak into later
    // tests.
    void TearDown() override {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    // Set while the fixture is constructed, before a test can call InZone. The text is copied
    // because setenv may invalidate what getenv returned; an empty optional means TZ was not set
    // at all, which TearDown restores with unsetenv.
    std::optional<std::string> previous_ = getenv("TZ") ? std::optional<std::string>(getenv("TZ")) : std::nullopt;
};

// The sign in the Etc names is reversed: Etc/GMT+5 is five hours behind UTC. So 05:00Z on the
// first day of year 1 is local midnight and still fits, while one second earlier falls in year 0
// and gives no reading.
TEST_F(DateTimeTextInZone, LocalReadingsStayWithinYearsOneTo9999) {
    const struct {
        const char* zone;
        const char* text;
        std::optional<DateTime> local;
    } cases[] = {
        {"UTC", "0001-01-01T00:00:00Z", DateTime::At(1, 1, 1, 0, 0, 0, DateTimeKind::Local)},
        {"UTC", "9999-12-31T23:59:59Z", DateTime::At(9999, 12, 31, 23, 59, 59, DateTimeKind::Local)},
        {"Etc/GMT+5", "0001-01-01T04:59:59Z", std::nullopt},  // 5 hours west: year 0
        {"Etc/GMT+5", "0001-01-01T05:00:00Z", DateTime::At(1, 1, 1, 0, 0, 0, DateTimeKind::Local)},
        {"Etc/GMT-9", "9999-12-31T15:00:00Z", std::nullopt},  // 9 hours east: year 10000
        {"Etc/GMT-9", "9999-12-31T14:59:59Z", DateTime::At(9999, 12, 31, 23, 59, 59, DateTimeKind::Local)},
        {"Etc/GMT-9", "2263-01-01T00:00:00Z", DateTime::At(2263, 1, 1, 9, 0, 0, DateTimeKind::Local)},
        {"Etc/GMT-9", "0001-01-01", DateTime::At(1, 1, 1)},  // no zone: as written
    };
    for (const auto& c : cases) {
        InZone(c.zone);
        EXPECT_EQ(DateTimeText::ParseToLocal(c.text), c.local) << c.zone << " " << c.text;
    }
}

TEST(Uuid, CompactUuidsAreFreshVersionFourHexDigits) {
    // 12 + 1 + 3 + 1 + 15 = 32 digits without hyphens. The 13th is the version, 4, and the 17th
    // holds the variant bits, which leave only 8, 9, a or b. FullMatch allows nothing before or
    // after.
    const RE2 compact("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}");
    const std::string first = Uuid::NewCompact();
    EXPECT_TRUE(RE2::FullMatch(first, compact)) << first;
    EXPECT_NE(Uuid::NewCompact(), first);
}
