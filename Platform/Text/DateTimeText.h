#pragma once
// Date-and-time texts: the round-trip form (ISO 8601 with seven
// fractional digits and the UTC designator Z) written and read back, and the
// general reading of ISO 8601 dates and dates with times.
//
// Accepted ISO 8601 texts (white space around them allowed):
//   yyyy-MM-dd [(T|' ') HH:mm[:ss[.fraction]]] [Z | ±HH:mm | ±HHmm | ±HH]
// with a fraction of up to 7 digits (more are cut off) and valid calendar values.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Text/DateTime.h"

namespace Platform::Text {

class DateTimeText {
public:
    DateTimeText() = delete;

    // "2026-01-01T00:00:00.0000000Z"
    static std::string FormatRoundTrip(Engine::UtcTime time);
    // The instant a text names, in UTC (kind Utc); a text without a zone is
    // taken as UTC. Ticks rather than a time point: the system clock's
    // nanoseconds end in 1677 and 2262, and every year 1 to 9999 reads here.
    // Absent when it is no date or the instant falls outside years 1 to 9999.
    static std::optional<DateTime> ParseInstant(std::string_view text);
    // A text with a zone or offset becomes the device's local time (kind Local);
    // one without stays as written (kind Unspecified). Absent when it is no
    // date or the local time falls outside years 1 to 9999.
    static std::optional<DateTime> ParseToLocal(std::string_view text);
};

}  // namespace Platform::Text
