#include "Platform/Net/HttpDate.h"

#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

namespace Platform::Net {

namespace {

using namespace std::chrono;

// Reads exactly `digits` decimal digits at `at`, advancing it.
std::optional<int> ReadNumber(std::string_view text, std::size_t& at, int digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + digits, value);
    if (error != std::errc() || end != first + digits) return std::nullopt;
    at += digits;
    return value;
}

bool Expect(std::string_view text, std::size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted) return false;
    ++at;
    return true;
}

// ISO-8601: YYYY-MM-DD, optionally [T or space]hh:mm[:ss[.fraction]] and a
// zone (Z, +hh, +hhmm, +hh:mm). No zone means UTC.
std::optional<Engine::UtcTime> ParseIso8601(std::string_view text) {
    std::size_t at = 0;
    const auto year = ReadNumber(text, at, 4);
    if (!year || !Expect(text, at, '-')) return std::nullopt;
    const auto month = ReadNumber(text, at, 2);
    if (!month || !Expect(text, at, '-')) return std::nullopt;
    const auto day = ReadNumber(text, at, 2);
    if (!day) return std::nullopt;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok()) return std::nullopt;
    sys_time<nanoseconds> time = sys_days(date);
    if (at == text.size()) return time_point_cast<Engine::UtcTime::duration>(time);

    if (text[at] != 'T' && text[at] != 't' && text[at] != ' ') return std::nullopt;
    ++at;
    const auto hour = ReadNumber(text, at, 2);
    if (!hour || *hour > 23 || !Expect(text, at, ':')) return std::nullopt;
    const auto minute = ReadNumber(text, at, 2);
    if (!minute || *minute > 59) return std::nullopt;
    int second = 0;
    nanoseconds fraction{0};
    if (at < text.size() && text[at] == ':') {
        ++at;
        const auto read = ReadNumber(text, at, 2);
        if (!read || *read > 59) return std::nullopt;
        second = *read;
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            ++at;
            const std::size_t start = at;
            std::int64_t scale = 100'000'000;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                fraction += nanoseconds((text[at] - '0') * scale);
                scale /= 10;
                ++at;
            }
            if (at == start) return std::nullopt;
        }
    }
    time += hours(*hour) + minutes(*minute) + seconds(second) + fraction;

    if (at < text.size()) {
        const char sign = text[at++];
        if (sign == 'Z' || sign == 'z') {
            // UTC
        } else if (sign == '+' || sign == '-') {
            const auto zoneHours = ReadNumber(text, at, 2);
            if (!zoneHours || *zoneHours > 23) return std::nullopt;
            int zoneMinutes = 0;
            if (at < text.size()) {
                if (text[at] == ':') ++at;
                const auto read = ReadNumber(text, at, 2);
                if (!read || *read > 59) return std::nullopt;
                zoneMinutes = *read;
            }
            const minutes offset = hours(*zoneHours) + minutes(zoneMinutes);
            time -= sign == '+' ? offset : -offset;  // local = UTC + offset
        } else {
            return std::nullopt;
        }
    }
    if (at != text.size()) return std::nullopt;
    return time_point_cast<Engine::UtcTime::duration>(time);
}

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<Engine::UtcTime> HttpDate::Parse(std::string_view text) {
    text = TrimSpace(text);
    if (text.empty()) return std::nullopt;
    if (auto iso = ParseIso8601(text)) return iso;
    // libcurl's parser takes the HTTP forms and treats a missing zone as GMT.
    // It cannot tell one second before 1970 from failure; no server sends that.
    const std::string copy(text);
    const time_t seconds = curl_getdate(copy.c_str(), nullptr);
    if (seconds == -1) return std::nullopt;
    return Engine::UtcTime(std::chrono::seconds(seconds));
}

std::string HttpDate::Format(Engine::UtcTime time) {
    const auto secondsSinceEpoch = floor<seconds>(time);
    const auto days = floor<std::chrono::days>(secondsSinceEpoch);
    const year_month_day date{days};
    const hh_mm_ss clock{secondsSinceEpoch - days};
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const weekday dayOfWeek{days};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02u %s %04d %02d:%02d:%02d GMT", kDays[dayOfWeek.c_encoding()],
                  static_cast<unsigned>(date.day()), kMonths[static_cast<unsigned>(date.month()) - 1],
                  static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return buffer;
}

}  // namespace Platform::Net
