#include "Platform/Net/HttpDate.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>

namespace Platform::Net {

namespace {

using namespace std::chrono;

constexpr std::int64_t MillisecondsPerSecond = 1000;
constexpr std::int64_t MillisecondsPerDay = 86'400'000;
// 0001-01-01 and 9999-12-31 23:59:59 in seconds since the epoch.
constexpr std::int64_t EarliestSeconds = -62'135'596'800;
constexpr std::int64_t LatestSeconds = 253'402'300'799;

// Reads exactly `digits` decimal digits at `at`, advancing it. Only the digits
// 0-9 count: no sign, no blank.
std::optional<int> ReadNumber(std::string_view text, std::size_t& at, int digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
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
std::optional<std::int64_t> ParseIso8601(std::string_view text) {
    std::size_t at = 0;
    const auto year = ReadNumber(text, at, 4);
    if (!year || *year < 1 || !Expect(text, at, '-')) return std::nullopt;
    const auto month = ReadNumber(text, at, 2);
    if (!month || !Expect(text, at, '-')) return std::nullopt;
    const auto day = ReadNumber(text, at, 2);
    if (!day) return std::nullopt;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok()) return std::nullopt;
    // Days since the epoch of years 1-9999 fit easily; so do their milliseconds.
    std::int64_t ms = static_cast<std::int64_t>(sys_days(date).time_since_epoch().count()) * MillisecondsPerDay;
    if (at == text.size()) return ms;

    if (text[at] != 'T' && text[at] != 't' && text[at] != ' ') return std::nullopt;
    ++at;
    const auto hour = ReadNumber(text, at, 2);
    if (!hour || *hour > 23 || !Expect(text, at, ':')) return std::nullopt;
    const auto minute = ReadNumber(text, at, 2);
    if (!minute || *minute > 59) return std::nullopt;
    int second = 0;
    std::int64_t fractionMs = 0;
    if (at < text.size() && text[at] == ':') {
        ++at;
        const auto read = ReadNumber(text, at, 2);
        if (!read || *read > 59) return std::nullopt;
        second = *read;
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            ++at;
            const std::size_t start = at;
            std::int64_t scale = 100;  // digits past milliseconds are dropped
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                fractionMs += (text[at] - '0') * scale;
                scale /= 10;
                ++at;
            }
            if (at == start) return std::nullopt;
        }
    }
    ms += ((*hour * 60 + *minute) * 60 + second) * MillisecondsPerSecond + fractionMs;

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
            const std::int64_t offsetMs = (*zoneHours * 60 + zoneMinutes) * 60 * MillisecondsPerSecond;
            ms -= sign == '+' ? offsetMs : -offsetMs;  // local = UTC + offset
        } else {
            return std::nullopt;
        }
    }
    if (at != text.size()) return std::nullopt;
    return ms;
}

bool IsAlphanumeric(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// HTTP dates hold signs in two places only: the numeric zone at the end
// ("+0100") and the dashes of the RFC 850 date ("06-Nov-94"). libcurl's parser
// reads a sign anywhere ("-1" as an hour), so any other sign is refused first.
bool SignsOnlyWhereHttpDatesHaveThem(std::string_view text) {
    const std::size_t lastToken = text.find_last_of(" \t") + 1;  // 0 when there is one token
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '+' && c != '-') continue;
        const bool zone = i == lastToken && i > 0 && text.size() - i == 5 &&
                          text.find_first_not_of("0123456789", i + 1) == std::string_view::npos;
        const bool dash = c == '-' && i > 0 && i + 1 < text.size() && IsAlphanumeric(text[i - 1]) &&
                          IsAlphanumeric(text[i + 1]);
        if (!zone && !dash) return false;
    }
    return true;
}

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::int64_t> HttpDate::ParseUnixMilliseconds(std::string_view text) {
    text = TrimSpace(text);
    if (text.empty()) return std::nullopt;
    if (auto iso = ParseIso8601(text)) return iso;
    // libcurl's parser takes the HTTP forms and treats a missing zone as GMT.
    // It cannot tell one second before 1970 from failure; no server sends that.
    if (!SignsOnlyWhereHttpDatesHaveThem(text)) return std::nullopt;
    const std::string copy(text);
    const time_t seconds = curl_getdate(copy.c_str(), nullptr);
    if (seconds == -1 || seconds < EarliestSeconds || seconds > LatestSeconds) return std::nullopt;
    return static_cast<std::int64_t>(seconds) * MillisecondsPerSecond;
}

std::optional<Engine::UtcTime> HttpDate::Parse(std::string_view text) {
    const auto ms = ParseUnixMilliseconds(text);
    if (!ms) return std::nullopt;
    using TimePointMs = time_point<system_clock, milliseconds>;
    constexpr auto earliest = time_point_cast<milliseconds>(Engine::UtcTime::min()).time_since_epoch().count();
    constexpr auto latest = time_point_cast<milliseconds>(Engine::UtcTime::max()).time_since_epoch().count();
    if (*ms <= earliest || *ms >= latest) return std::nullopt;
    return time_point_cast<Engine::UtcTime::duration>(TimePointMs(milliseconds(*ms)));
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
