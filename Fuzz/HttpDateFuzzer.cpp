// A "Date" header as any server sends it. A date that parses to a time point
// formats to the fixed HTTP form, which parses back to the same second.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Net/HttpDate.h"

using Platform::Net::HttpDate;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = FuzzSupport::AsText(data, size);
    (void)HttpDate::ParseUnixMilliseconds(text);
    const auto time = HttpDate::Parse(text);
    if (!time) return 0;
    const auto seconds = std::chrono::floor<std::chrono::seconds>(*time);
    if (seconds.time_since_epoch().count() < 0) return 0;  // the HTTP form is read from 1970 on
    const auto again = HttpDate::Parse(HttpDate::Format(*time));
    if (!again || *again != seconds) __builtin_trap();
    return 0;
}
