/*
 * Reads ISO 8601 text in two stages. A cursor walks the trimmed text once, left to right, and
 * yields the reading as written plus the offset if a zone was named; the public parsers then turn
 * that pair into UTC or device-local time. Failure at any stage travels up as an empty optional,
 * not as an exception. Instants moved by an offset are checked against years 1 to 9999 before they
 * are returned.
 */
#include "Platform/Text/DateTimeText.h"

#include <time.h>

#include <cctype>

namespace Platform::Text {

using namespace std::chrono;
using Ticks = DateTime::Ticks;

namespace {

struct IsoReading {
    Ticks wall{0};                   // the calendar reading, as written
    // Empty means no zone was written, which differs from an offset of zero: ParseToLocal keeps
    // the first as Unspecified and converts the second.
    std::optional<seconds> offset;  // east of UTC, when the text names a zone
};

// Views the caller's text without copying it, so that text must outlive the cursor. A failed
// Digits may already have moved the position; callers give up then instead of trying another form.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool Take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
        return false;
    }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    // Exactly `count` digits.
    std::optional<int> Digits(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            // The cast matters: isdigit is undefined for a negative char, which bytes of non-ASCII
            // text can be.
            if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return std::nullopt;
            value = value * 10 + (text_[pos_++] - '0');
        }
        return value;
    }
    // One or more digits, the first seven as 100-nanosecond ticks.
    std::optional<long long> Fraction() {
        long long ticks = 0;
        int count = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            // Digits past the seventh are consumed but not added, so "12345678" gives 1234567 and
            // the cursor still ends behind the whole fraction.
            if (count < 7) ticks = ticks * 10 + (text_[pos_] - '0');
            ++count;
            ++pos_;
        }
        if (count == 0) return std::nullopt;
        // Pads short fractions to tick scale: "5" is multiplied by ten six times and becomes
        // 5,000,000 ticks, half a second.
        for (; count < 7; ++count) ticks *= 10;
        return ticks;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Reads Z or a signed offset at the cursor. "+05:30" and "+0530" both give 19,800 seconds and
// "-08" gives -28,800; the caller checks that nothing follows.
std::optional<seconds> ReadZone(Cursor& in) {
    if (in.Take('Z') || in.Take('z')) return seconds{0};
    const char sign = in.Peek();
    if (sign != '+' && sign != '-') return std::nullopt;
    in.Take(sign);
    const auto hoursPart = in.Digits(2);
    if (!hoursPart || *hoursPart > 14) return std::nullopt;
    int minutesPart = 0;
    if (!in.AtEnd()) {
        // The result is ignored because the colon is optional, but once anything follows the
        // hours, two minute digits must come.
        in.Take(':');
        const auto read = in.Digits(2);
        if (!read || *read > 59) return std::nullopt;
        minutesPart = *read;
    }
    const seconds offset = hours{*hoursPart} + minutes{minutesPart};
    return sign == '-' ? -offset : offset;
}

std::optional<IsoReading> ReadIso8601(std::string_view text) {
    Cursor in(Trimmed(text));
    const auto yearPart = in.Digits(4);
    if (!yearPart || *yearPart < 1 || !in.Take('-')) return std::nullopt;
    const auto monthPart = in.Digits(2);
    if (!monthPart || !in.Take('-')) return std::nullopt;
    const auto dayPart = in.Digits(2);
    if (!dayPart) return std::nullopt;
    const year_month_day date{year{*yearPart}, month{static_cast<unsigned>(*monthPart)}, day{static_cast<unsigned>(*dayPart)}};
    // Must come before the conversion to sys_days, which would carry 30 February over into March
    // instead of refusing it.
    if (!date.ok()) return std::nullopt;

    IsoReading reading;
    reading.wall = duration_cast<Ticks>(sys_days{date}.time_since_epoch());
    if (in.AtEnd()) return reading;
    if (in.Take('T') || in.Take('t') || in.Take(' ')) {
        const auto hourPart = in.Digits(2);
        if (!hourPart || *hourPart > 23 || !in.Take(':')) return std::nullopt;
        const auto minutePart = in.Digits(2);
        if (!minutePart || *minutePart > 59) return std::nullopt;
        int secondPart = 0;
        long long fraction = 0;
        if (in.Take(':')) {
            const auto read = in.Digits(2);
            if (!read || *read > 59) return std::nullopt;
            secondPart = *read;
            if (in.Take('.')) {
                const auto ticks = in.Fraction();
                if (!ticks) return std::nullopt;
                fraction = *ticks;
            }
        }
        reading.wall += hours{*hourPart} + minutes{*minutePart} + seconds{secondPart};
        reading.wall += Ticks{fraction};
    }
    if (in.AtEnd()) return reading;
    // Reached after a bare date as well as after a time, so "2026-01-01Z" is read too. Text that
    // starts no zone, such as a stray letter, gives no offset and is refused below.
    reading.offset = ReadZone(in);
    if (!reading.offset || !in.AtEnd()) return std::nullopt;
    return reading;
}

// The device's offset from UTC at that instant (its time zone, TZ).
std::optional<seconds> LocalOffsetAt(Ticks utc) {
    // Rounds down so that an instant with a fraction before 1970 falls in the second that contains
    // it, not the one after.
    const time_t whole = static_cast<time_t>(floor<seconds>(utc).count());
    tm local{};
    if (localtime_r(&whole, &local) == nullptr) return std::nullopt;
    return seconds{local.tm_gmtoff};
}

// A zone can carry a reading of the first or last day out of years 1 to 9999.
std::optional<DateTime> InReadableSpan(DateTime time) {
    if (!time.InReadableSpan()) return std::nullopt;
    return time;
}

}  // namespace

std::string DateTimeText::FormatRoundTrip(Engine::UtcTime time) { return DateTime::FromUtc(time).ToString(); }

std::optional<DateTime> DateTimeText::ParseInstant(std::string_view text) {
    const auto reading = ReadIso8601(text);
    if (!reading) return std::nullopt;
    // The offset is east of UTC and therefore subtracted: 00:30 at +01:00 on 1 January is 23:30
    // UTC on 31 December. That shift can leave the span, as midnight on 0001-01-01 at +01:00 does.
    return InReadableSpan(DateTime{reading->wall - reading->offset.value_or(seconds{0}), DateTimeKind::Utc});
}

std::optional<DateTime> DateTimeText::ParseToLocal(std::string_view text) {
    const auto reading = ReadIso8601(text);
    if (!reading) return std::nullopt;
    // No span check is needed here: the four-digit year from 1 up already keeps an unshifted
    // reading inside.
    if (!reading->offset) return DateTime{reading->wall, DateTimeKind::Unspecified};
    const Ticks utc = reading->wall - *reading->offset;
    // Looked up at the UTC instant, not at the written reading, so the device's daylight-saving
    // rule for that very moment applies.
    const auto localOffset = LocalOffsetAt(utc);
    if (!localOffset) return std::nullopt;
    return InReadableSpan(DateTime{utc + *localOffset, DateTimeKind::Local});
}

}  // namespace Platform::Text
