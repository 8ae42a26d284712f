#pragma once
// Dates as servers send them: every HTTP date form (RFC 1123, RFC 850,
// asctime) and ISO-8601 date-times. A text without a zone is taken as UTC.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Engine/DeviceClock.h"

namespace Platform::Net {

class HttpDate {
public:
    // Absent when the text is no date this understands.
    static std::optional<Engine::UtcTime> Parse(std::string_view text);

    // The IMF-fixdate form servers send, e.g. "Sun, 06 Nov 1994 08:49:37 GMT".
    static std::string Format(Engine::UtcTime time);
};

}  // namespace Platform::Net
