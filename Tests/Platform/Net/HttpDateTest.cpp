/*
 * Checks HttpDate in both directions: text to a UtcTime or a millisecond count, and a UtcTime back
 * to text. Expected values come from At, which builds them from calendar fields with std::chrono,
 * so parser results are compared with an independent calculation. Text that is no valid date has
 * to give an empty optional rather than a nearby date. The tests share no state and may run in any
 * order.
 */
#include "Platform/Net/HttpDate.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;
using Platform::Engine::UtcTime;
using Platform::Net::HttpDate;

// Fields are taken as UTC, and extra is added last so that a fraction of a second survives if
// UtcTime's duration can hold it.
UtcTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, milliseconds extra = 0ms) {
    return time_point_cast<UtcTime::duration>(sys_days(year{y} / month{mo} / day{d}) + hours{h} + minutes{mi} +
                                              seconds{s} + extra);
}

TEST(HttpDate, ParsesEveryHttpFormAndIsoForms) {
    const UtcTime reference = At(1994, 11, 6, 8, 49, 37);
    // An offset is subtracted to reach UTC: 09:49:37 +0100 and 03:19:37 -0530 both mean 08:49:37
    // GMT. PST is eight hours behind, so 00:49:37 lands there too.
    const std::pair<const char*, UtcTime> cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", reference},       // RFC 1123
        {"Sunday, 06-Nov-94 08:49:37 GMT", reference},      // RFC 850
        {"Sun Nov  6 08:49:37 1994", reference},            // asctime, no zone: UTC
        {"Sun, 06 Nov 1994 08:49:37", reference},           // no zone: UTC
        {"  Sun, 06 Nov 1994 08:49:37 GMT \r\n", reference},
        {"Sun, 06 Nov 1994 09:49:37 +0100", reference},
        {"Sun, 06 Nov 1994 00:49:37 PST", reference},
        {"1994-11-06T08:49:37Z", reference},
        {"1994-11-06T08:49:37", reference},                 // no zone: UTC
        {"1994-11-06 08:49:37", reference},
        {"1994-11-06T16:49:37+08:00", reference},
        {"1994-11-06T03:19:37-0530", reference},
        {"1994-11-06T08:49:37.250Z", At(1994, 11, 6, 8, 49, 37, 250ms)},
        {"1994-11-06T08:49Z", At(1994, 11, 6, 8, 49, 0)},
        {"1994-11-06", At(1994, 11, 6, 0, 0, 0)},
        {"Thu, 01 Jan 1970 00:00:00 GMT", UtcTime{}},
        {"Sat, 01 Jan 2100 00:00:00 GMT", At(2100, 1, 1, 0, 0, 0)},  // past 2038
        {"Mon, 29 Feb 2016 23:59:59 GMT", At(2016, 2, 29, 23, 59, 59)},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = HttpDate::Parse(text);
        // Must be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, expected) << text;
    }
}

TEST(HttpDate, RefusesWhatIsNoDate) {
    // Being in range field by field is not enough: 1994-02-30 has a plausible month and day but is
    // not in the calendar. Hour 24 and a decimal point without digits are refused as well.
    for (const char* text : {"", "   ", "garbage", "12", "1994", "Sun, 06 Nov 1994 25:49:37 GMT",
                             "Mon, 99 Nov 1994 08:49:37 GMT", "1994-13-06T08:49:37Z", "1994-02-30",
                             "1994-11-06T24:00:00Z", "1994-11-06T08:49:37Q", "1994-11-06T08:49:37.Z"}) {
        EXPECT_EQ(HttpDate::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(HttpDate, RefusesSignsAndFieldsOutOfRange) {
    // A number parser that accepts a sign would let these through, so -1 could pass as an hour or
    // a minute. Year 0000 is refused too, which leaves 0001-01-01, used below, as the earliest ISO
    // date tested.
    for (const char* text : {"Sun, 06 Nov 1994 -1:49:37 GMT", "Sun, 06 Nov 1994 08:-1:37 GMT",
                             "Sun, -6 Nov 1994 08:49:37 GMT", "Sun, 06 Nov -1994 08:49:37 GMT",
                             "Sun, +6 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 99999 08:49:37 GMT",
                             "1994-11-06T-1:49:37Z", "1994-11-06T08:-1:37Z", "1994-11-06T08:49:-1Z",
                             "-994-11-06", "1994-+1-06", "0000-01-01", "1994-11-06T08:49:37+-100"}) {
        EXPECT_EQ(HttpDate::ParseUnixMilliseconds(text), std::nullopt) << '"' << text << '"';
    }
}

// Past 2262 a nanosecond time point overflows; the milliseconds still hold the
// date, so a caller can see it is centuries off instead of a wrapped value.
TEST(HttpDate, FarDatesKeepTheirValueInMilliseconds) {
    const std::int64_t year2611 = 20'254'697'377'000;  // Sun, 06 Nov 2611 08:49:37 GMT
    EXPECT_EQ(HttpDate::ParseUnixMilliseconds("Sun, 06 Nov 2611 08:49:37 GMT"), year2611);
    EXPECT_EQ(HttpDate::ParseUnixMilliseconds("2611-11-06T08:49:37Z"), year2611);
    EXPECT_EQ(HttpDate::ParseUnixMilliseconds("9999-12-31T23:59:59.999Z"), 253'402'300'799'999);
    EXPECT_EQ(HttpDate::ParseUnixMilliseconds("0001-01-01"), -62'135'596'800'000);
    EXPECT_EQ(HttpDate::Parse("Sun, 06 Nov 2611 08:49:37 GMT"), std::nullopt);
    // The nanosecond range is limited on the early side as well: about 292 years before 1970 ends
    // in 1677.
    EXPECT_EQ(HttpDate::Parse("1600-01-01"), std::nullopt);
    // 08:49:37 at -0100 is 09:49:37 UTC, 3600 seconds after the 784111777 of the GMT form.
    EXPECT_EQ(HttpDate::ParseUnixMilliseconds("Sun, 06 Nov 1994 08:49:37 -0100"), 784'115'377'000);
}

TEST(HttpDate, FormatGivesTheFixedFormThatParsesBack) {
    // The 999 ms are dropped, not rounded up to second 38.
    EXPECT_EQ(HttpDate::Format(At(1994, 11, 6, 8, 49, 37, 999ms)), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(HttpDate::Format(At(2024, 2, 29, 0, 0, 5)), "Thu, 29 Feb 2024 00:00:05 GMT");
    // Whole seconds only, since Format writes no fraction and the round trip would otherwise lose
    // it.
    const UtcTime time = At(2031, 7, 14, 23, 1, 2);
    EXPECT_EQ(HttpDate::Parse(HttpDate::Format(time)), time);
}

}  // namespace
