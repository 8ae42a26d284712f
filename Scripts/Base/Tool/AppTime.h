#pragma once
// AppTime: the process-wide clock of the app: the device's UTC time
// (Platform::Engine::DeviceClock) plus an offset in milliseconds that brings it
// to the game service's time. Nothing is stored: every process starts with
// offset 0, uncalibrated.
//
// Times are DateTime values: 100-nanosecond ticks on the system clock's epoch,
// which spans the dates of years 1 to 9999 that the getters allow. A corrected
// time outside those dates makes the getters throw OutOfRangeError (never wrap).
//
// The two values are atomics: read them from any thread. They are written one
// after the other, so a reader on another thread may briefly see one changed
// and not yet the other.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ratio>

#include "Platform/Engine/DeviceClock.h"

class AppTime {
public:
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using DateTime = std::chrono::time_point<std::chrono::system_clock, TickDuration>;
    using LocalDateTime = std::chrono::local_time<TickDuration>;

    // Measurements further than this from the device clock are ignored.
    static constexpr std::int64_t MaxServerDifferenceMs = 31'536'000'000;  // 365 days

    AppTime() = delete;

    static std::int64_t OffsetMs() { return s_offsetMs.load(); }
    static bool WasCalibrated() { return s_wasCalibrated.load(); }

    static void SetOffsetMs(std::int64_t offsetMs);

    // Measures the offset from a server time (taken as UTC) against the
    // uncorrected device clock and takes it when it differs from the current one
    // by more than hysteresisMs. True only when the offset changed; a measurement
    // beyond 365 days changes nothing.
    static bool TryRefreshFromServerDate(DateTime serverUtc, std::int64_t hysteresisMs);
    static bool TryRefreshFromServerDate(Platform::Engine::UtcTime serverUtc, std::int64_t hysteresisMs);

    static DateTime UtcNow();
    // UtcNow in the device's time zone.
    static LocalDateTime Now();
    // Whole milliseconds / seconds from 1970-01-01 00:00:00 UTC to UtcNow, truncated toward zero.
    static std::int64_t UnixMs();
    static std::int64_t UnixSeconds();
    // UtcNow in 100-nanosecond units since 0001-01-01 00:00:00.
    static std::int64_t Ticks();

    // The first and last instants a DateTime may hold (0001-01-01, 9999-12-31 23:59:59.9999999).
    static DateTime MinValue();
    static DateTime MaxValue();

private:
    friend struct AppTimeTestAccess;

    static inline std::atomic<std::int64_t> s_offsetMs{0};
    static inline std::atomic<bool> s_wasCalibrated{false};
};
