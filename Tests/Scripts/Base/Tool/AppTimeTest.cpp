/*
 * Tests AppTime, whose corrected time is the device clock plus an offset in milliseconds. A
 * ManualDeviceClock supplies the device time, and the offset comes from SetOffsetMs or from a
 * server date passed to TryRefreshFromServerDate. The tests then read the result as UTC, Unix
 * values, ticks or local time. The offset and the calibrated flag are static, so the fixture
 * resets both before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "Platform/Engine/DeviceClock.h"
#include "Scripts/Base/Tool/AppTime.h"
#include "Scripts/Base/Tool/FoundationErrors.h"

struct AppTimeTestAccess {
    // SetOffsetMs(0) could not replace this, because it also marks the clock as calibrated.
    static void ResetToProcessStart() {
        AppTime::s_offsetMs.store(0);
        AppTime::s_wasCalibrated.store(false);
    }
};

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using Platform::Engine::ManualDeviceClock;
using Platform::Engine::UtcTime;

constexpr std::int64_t kDayMs = 86'400'000;
// .NET-style ticks of 1970-01-01 00:00:00 UTC.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The sum is formed in nanoseconds, whose 64-bit count reaches only from 1677 to 2262. Days
// outside that span would overflow.
UtcTime At(sys_days day, nanoseconds sinceMidnight = 0ns) {
    return UtcTime(duration_cast<system_clock::duration>(day.time_since_epoch() + sinceMidnight));
}

// Rounds down to a whole tick of 100 ns, also for times before 1970, where a plain cast would
// round toward zero.
AppTime::DateTime AsDateTime(UtcTime time) { return floor<AppTime::TickDuration>(time); }

class AppTimeTest : public ::testing::Test {
protected:
    AppTimeTest() { AppTimeTestAccess::ResetToProcessStart(); }
    ~AppTimeTest() override { AppTimeTestAccess::ResetToProcessStart(); }

    // Declared before device, which is initialised from it.
    const UtcTime start = At(sys_days{2024y / May / 1}, 12h);
    ManualDeviceClock device{start};
};

TEST_F(AppTimeTest, FreshClockIsTheDeviceClock) {
    // The 4567 ns are not a whole number of ticks: 45 ticks remain and 67 ns are dropped, so the
    // comparison below also covers the rounding.
    device.Set(start + 123ms + 4567ns);
    EXPECT_EQ(AppTime::OffsetMs(), 0);
    EXPECT_FALSE(AppTime::WasCalibrated());
    EXPECT_EQ(AppTime::UtcNow(), AsDateTime(device.Now()));
}

TEST_F(AppTimeTest, SetOffsetMsMovesTheCorrectedTimeAndMarksCalibrated) {
    AppTime::SetOffsetMs(0);
    EXPECT_TRUE(AppTime::WasCalibrated());
    EXPECT_EQ(AppTime::UtcNow(), AsDateTime(start));

    AppTime::SetOffsetMs(-90'000);
    EXPECT_EQ(AppTime::UtcNow(), AsDateTime(start - 90s));
}

TEST_F(AppTimeTest, TryRefreshTakesAMeasurementOnlyBeyondTheHysteresis) {
    EXPECT_TRUE(AppTime::TryRefreshFromServerDate(AsDateTime(start + 10s), 5'000));
    EXPECT_EQ(AppTime::OffsetMs(), 10'000);
    EXPECT_TRUE(AppTime::WasCalibrated());

    // The measured offset of 12 s is only 2 s from the stored 10 s, within the 5 s allowed.
    EXPECT_FALSE(AppTime::TryRefreshFromServerDate(AsDateTime(start + 12s), 5'000));
    EXPECT_EQ(AppTime::OffsetMs(), 10'000);

    // A difference equal to the hysteresis keeps the old offset.
    EXPECT_FALSE(AppTime::TryRefreshFromServerDate(AsDateTime(start + 15s), 5'000));
    EXPECT_EQ(AppTime::OffsetMs(), 10'000);

    // Measured against the uncorrected device clock, not UtcNow: the device moved on 20 s.
    device.Advance(20s);
    // The device stands at start + 20 s, so the server is 30 s ahead. Measured against the
    // corrected time, start + 30 s, it would wrongly come to 20 s.
    EXPECT_TRUE(AppTime::TryRefreshFromServerDate(AsDateTime(start + 50s), 5'000));
    EXPECT_EQ(AppTime::OffsetMs(), 30'000);
}

TEST_F(AppTimeTest, TryRefreshEdgeCases) {
    const struct {
        const char* name;
        // When empty, the clock starts uncalibrated, so the row for 366 days ahead also shows that
        // an ignored date does not mark it calibrated.
        std::optional<std::int64_t> offsetBefore;  // set with SetOffsetMs first
        nanoseconds serverAhead;
        // The difference must be greater than this. For an unchanged offset it is 0, which does
        // not exceed 0 but does exceed -1, so a negative value reports a change even though the
        // offset stays the same.
        std::int64_t hysteresisMs;
        bool changed;
        std::int64_t offsetAfter;
        bool calibratedAfter;
    } cases[] = {
        {"366 days ahead is ignored", std::nullopt, duration_cast<nanoseconds>(days{366}), 0, false, 0, false},
        {"366 days behind is ignored", 1'234, -duration_cast<nanoseconds>(days{366}), 0, false, 1'234, true},
        {"exactly 365 days is accepted", std::nullopt, duration_cast<nanoseconds>(days{365}), 0, true, 365 * kDayMs,
         true},
        {"equal to the offset with hysteresis 0", 10'000, 10s, 0, false, 10'000, true},
        {"equal to the offset with negative hysteresis", 10'000, 10s, -1, true, 10'000, true},
        {"whole milliseconds toward zero (ahead)", std::nullopt, 10'000'900us, 0, true, 10'000, true},
        {"whole milliseconds toward zero (behind)", std::nullopt, -10'000'900us, 0, true, -10'000, true},
        {"far from a huge offset", std::numeric_limits<std::int64_t>::max(), 1s, 0, true, 1'000, true},
    };
    for (const auto& c : cases) {
        AppTimeTestAccess::ResetToProcessStart();
        if (c.offsetBefore) AppTime::SetOffsetMs(*c.offsetBefore);
        EXPECT_EQ(AppTime::TryRefreshFromServerDate(AsDateTime(start + c.serverAhead), c.hysteresisMs), c.changed)
            << c.name;
        EXPECT_EQ(AppTime::OffsetMs(), c.offsetAfter) << c.name;
        EXPECT_EQ(AppTime::WasCalibrated(), c.calibratedAfter) << c.name;
    }
}

TEST_F(AppTimeTest, TryRefreshAcceptsADeviceClockTime) {
    // Passed without AsDateTime, in the device clock's own type. The server is 3000.5 ms behind,
    // which is cut toward zero to -3000.
    EXPECT_TRUE(AppTime::TryRefreshFromServerDate(start - 3s - 500us, 1'000));
    EXPECT_EQ(AppTime::OffsetMs(), -3'000);
}

TEST_F(AppTimeTest, UnixValuesTruncateAndTicksCountFromYearOne) {
    // With the offset this gives 1001.9005 s: 1001 whole seconds, 1001900 whole milliseconds and
    // 10019005000 ticks, where the half millisecond survives.
    device.Set(At(sys_days{1970y / January / 1}, 1000s + 500us));
    AppTime::SetOffsetMs(1'900);
    EXPECT_EQ(AppTime::UnixSeconds(), 1'001);
    EXPECT_EQ(AppTime::UnixMs(), 1'001'900);
    EXPECT_EQ(AppTime::Ticks(), kUnixEpochTicks + 1'001'900'5000);

    // Before 1970, truncation is toward zero too.
    device.Set(At(sys_days{1970y / January / 1}));
    // Here the time is -1.5 s, which gives -1 second; rounding down would give -2.
    AppTime::SetOffsetMs(-1'500);
    EXPECT_EQ(AppTime::UnixSeconds(), -1);
    EXPECT_EQ(AppTime::UnixMs(), -1'500);
}

TEST_F(AppTimeTest, CorrectedTimeOutsideYearsOneTo9999IsARangeError) {
    device.Set(At(sys_days{1970y / January / 1}));
    // With the device at the Unix epoch, the offset equals the corrected time in Unix
    // milliseconds, so the limits can be used as offsets directly.
    const std::int64_t toLastMs = duration_cast<milliseconds>(AppTime::MaxValue().time_since_epoch()).count();
    AppTime::SetOffsetMs(toLastMs);
    EXPECT_EQ(AppTime::UtcNow(), floor<milliseconds>(AppTime::MaxValue()));

    // One millisecond past each end of the range, and the two extreme offsets, where an unchecked
    // conversion to ticks would overflow.
    for (std::int64_t offset : {toLastMs + 1, std::numeric_limits<std::int64_t>::max(),
                                std::numeric_limits<std::int64_t>::min(), std::int64_t{-62'135'596'800'001}}) {
        // Setting such an offset succeeds; the error appears only when a time is read.
        AppTime::SetOffsetMs(offset);
        EXPECT_THROW(AppTime::UtcNow(), OutOfRangeError) << offset;
        EXPECT_THROW(AppTime::UnixMs(), OutOfRangeError) << offset;
        EXPECT_THROW(AppTime::Ticks(), OutOfRangeError) << offset;
        EXPECT_THROW(AppTime::Now(), OutOfRangeError) << offset;
    }
    // The first instant of year 1 is still a date.
    AppTime::SetOffsetMs(std::int64_t{-62'135'596'800'000});
    EXPECT_EQ(AppTime::Ticks(), 0);
}

TEST_F(AppTimeTest, NowIsTheCorrectedTimeInTheDeviceTimeZone) {
    const char* previous = std::getenv("TZ");
    // Copied before setenv can invalidate the text. The optional keeps an unset TZ apart from an
    // empty one, so each is restored as it was.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TZ", "UTC-3", 1);  // three hours ahead of UTC
    ::tzset();

    AppTime::SetOffsetMs(60'000);
    const auto local = AppTime::Now();
    // Local and UTC time points have different types, so the comparison is between their counts
    // since the epoch.
    EXPECT_EQ(local.time_since_epoch(), AppTime::UtcNow().time_since_epoch() + 3h);
    EXPECT_EQ(local.time_since_epoch(), AsDateTime(start + 1min + 3h).time_since_epoch());

    // The checks above use EXPECT, not ASSERT, so a failed one still reaches this restore.
    if (saved) {
        ::setenv("TZ", saved->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
