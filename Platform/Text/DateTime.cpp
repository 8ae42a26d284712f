/*
 * Turns clock instants and calendar parts into one signed tick count from 1970, and turns that
 * count back into text. Neither factory checks the readable span, so callers that need years 1 to
 * 9999 test it themselves.
 */
#include "Platform/Text/DateTime.h"

#include <cstdio>

namespace Platform::Text {

using namespace std::chrono;

DateTime DateTime::FromUtc(Engine::UtcTime time) {
    return DateTime{duration_cast<Ticks>(time.time_since_epoch()), DateTimeKind::Utc};
}

DateTime DateTime::At(int year, unsigned month, unsigned day, int hour, int minute, int second, DateTimeKind kind) {
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return DateTime{duration_cast<Ticks>(date.time_since_epoch() + hours{hour} + minutes{minute} + seconds{second}), kind};
}

std::string DateTime::ToString() const {
    // Floor, not truncation, keeps the time of day non-negative before 1970: tick -1 becomes day
    // -1 at 23:59:59.9999999, where truncation would give day 0 and a negative time.
    const auto days = floor<std::chrono::days>(sinceEpoch);
    const year_month_day date{sys_days{days}};
    const hh_mm_ss<Ticks> time{sinceEpoch - days};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%s", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<long long>(time.subseconds().count()),
                  kind == DateTimeKind::Utc ? "Z" : "");
    return text;
}

}  // namespace Platform::Text
