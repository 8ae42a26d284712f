#pragma once
// A date and time as a calendar reading, in 100-nanosecond ticks since
// 1970-01-01 00:00, with what the reading is in: UTC, the device's local time,
// or unspecified (as written, no zone).

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

#include "Platform/Engine/DeviceClock.h"

namespace Platform::Text {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    Ticks sinceEpoch{0};
    DateTimeKind kind = DateTimeKind::Unspecified;

    // The span a reading may take: 0001-01-01T00:00:00 to 9999-12-31T23:59:59.9999999.
    // Readings of texts stay inside it; every year in it fits the ticks many times over.
    static constexpr Ticks EarliestTicks{-621'355'968'000'000'000};
    static constexpr Ticks LatestTicks{2'534'023'007'999'999'999};
    bool InReadableSpan() const { return sinceEpoch >= EarliestTicks && sinceEpoch <= LatestTicks; }

    static DateTime FromUtc(Engine::UtcTime time);
    // The calendar reading (no zone), for tests and presets.
    static DateTime At(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                       DateTimeKind kind = DateTimeKind::Unspecified);

    // "yyyy-MM-ddTHH:mm:ss.fffffff", with "Z" for UTC.
    std::string ToString() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace Platform::Text
