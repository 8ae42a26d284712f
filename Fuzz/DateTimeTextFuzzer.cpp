// Date-and-time texts as stored settings and age-signal answers hold them.
// Every reading lies within years 1 to 9999, and an instant written back in
// the round-trip form reads back as the same instant.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <time.h>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Text/DateTimeText.h"

using Platform::Text::DateTimeText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool zoned = [] {
        // Far east of UTC, so local readings can run past the last day of year 9999.
        setenv("TZ", "Pacific/Kiritimati", 1);
        tzset();
        return true;
    }();
    (void)zoned;
    const auto text = FuzzSupport::AsText(data, size);
    if (const auto instant = DateTimeText::ParseInstant(text)) {
        if (!instant->InReadableSpan()) __builtin_trap();
        if (DateTimeText::ParseInstant(instant->ToString()) != instant) __builtin_trap();
    }
    if (const auto local = DateTimeText::ParseToLocal(text)) {
        if (!local->InReadableSpan()) __builtin_trap();
    }
    return 0;
}
