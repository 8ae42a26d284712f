#include "Scripts/Base/Tool/AppTime.h"

#include <ctime>
#include <exception>
#include <string>

#include "Scripts/Base/Tool/FoundationErrors.h"

namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

constexpr std::int64_t kTicksPerMs = 10'000;
constexpr std::int64_t kNsPerTick = 100;
constexpr std::int64_t kNsPerMs = 1'000'000;

__int128 Absolute(__int128 value) { return value < 0 ? -value : value; }

std::int64_t CheckedTicks(__int128 ticks, const char* what) {
    const __int128 low = AppTime::MinValue().time_since_epoch().count();
    const __int128 high = AppTime::MaxValue().time_since_epoch().count();
    if (ticks < low || ticks > high) {
        throw OutOfRangeError(std::string(what) + " falls outside the dates of years 1 to 9999");
    }
    return static_cast<std::int64_t>(ticks);
}

// Offset measured from a server time given in nanoseconds since the epoch.
bool RefreshFromServerNs(__int128 serverNs, std::int64_t hysteresisMs, std::atomic<std::int64_t>& offsetMs,
                         std::atomic<bool>& wasCalibrated) {
    try {
        const __int128 deviceNs = Platform::Engine::DeviceClock::UtcNow().time_since_epoch().count();
        const __int128 differenceMs = (serverNs - deviceNs) / kNsPerMs;  // truncated toward zero
        if (Absolute(differenceMs) > AppTime::MaxServerDifferenceMs) return false;
        if (Absolute(differenceMs - offsetMs.load()) > hysteresisMs) {
            offsetMs.store(static_cast<std::int64_t>(differenceMs));
            wasCalibrated.store(true);
            return true;
        }
        wasCalibrated.store(true);
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void AppTime::SetOffsetMs(std::int64_t offsetMs) {
    s_offsetMs.store(offsetMs);
    s_wasCalibrated.store(true);
}

bool AppTime::TryRefreshFromServerDate(DateTime serverUtc, std::int64_t hysteresisMs) {
    const __int128 serverNs = static_cast<__int128>(serverUtc.time_since_epoch().count()) * kNsPerTick;
    return RefreshFromServerNs(serverNs, hysteresisMs, s_offsetMs, s_wasCalibrated);
}

bool AppTime::TryRefreshFromServerDate(Platform::Engine::UtcTime serverUtc, std::int64_t hysteresisMs) {
    const __int128 serverNs = duration_cast<nanoseconds>(serverUtc.time_since_epoch()).count();
    return RefreshFromServerNs(serverNs, hysteresisMs, s_offsetMs, s_wasCalibrated);
}

AppTime::DateTime AppTime::UtcNow() {
    const auto device = std::chrono::floor<TickDuration>(Platform::Engine::DeviceClock::UtcNow());
    const __int128 ticks = static_cast<__int128>(device.time_since_epoch().count()) +
                           static_cast<__int128>(s_offsetMs.load()) * kTicksPerMs;
    return DateTime(TickDuration(CheckedTicks(ticks, "the corrected time")));
}

AppTime::LocalDateTime AppTime::Now() {
    const DateTime utc = UtcNow();
    const std::time_t whole = std::chrono::floor<seconds>(utc).time_since_epoch().count();
    std::tm local{};
    if (!localtime_r(&whole, &local)) throw OutOfRangeError("the corrected time has no local time");
    const __int128 ticks = static_cast<__int128>(utc.time_since_epoch().count()) +
                           static_cast<__int128>(local.tm_gmtoff) * 1000 * kTicksPerMs;
    return LocalDateTime(TickDuration(CheckedTicks(ticks, "the corrected local time")));
}

std::int64_t AppTime::UnixMs() { return duration_cast<milliseconds>(UtcNow().time_since_epoch()).count(); }

std::int64_t AppTime::UnixSeconds() { return duration_cast<seconds>(UtcNow().time_since_epoch()).count(); }

std::int64_t AppTime::Ticks() { return (UtcNow() - MinValue()).count(); }

AppTime::DateTime AppTime::MinValue() {
    using namespace std::chrono;
    return DateTime(sys_days(year{1} / January / 1));
}

AppTime::DateTime AppTime::MaxValue() {
    using namespace std::chrono;
    return DateTime(sys_days(year{10000} / January / 1)) - TickDuration{1};
}
