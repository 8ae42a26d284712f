#pragma once
// Dates as servers send them: every HTTP date form (RFC 1123, RFC 850,
// asctime) and ISO-8601 date-times. A text without a zone is taken as UTC.
// Years 1 to 9999 are read; every field is plain digits (no sign) within its
// range. The arithmetic is done in whole days and milliseconds, so no date of
// that span can overflow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Engine/DeviceClock.h"

namespace Platform::Net {

class HttpDate {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC (negative before); absent when
    // the text is no date this understands.
    static std::optional<std::int64_t> ParseUnixMilliseconds(std::string_view text);

    // The same as a time point; absent also when the date lies beyond what a
    // time point can hold (the system clock's nanoseconds end in 2262).
    static std::optional<Engine::UtcTime> Parse(std::string_view text);

    // The IMF-fixdate form servers send, e.g. "Sun, 06 Nov 1994 08:49:37 GMT".
    static std::string Format(Engine::UtcTime time);
};

}  // namespace Platform::Net
