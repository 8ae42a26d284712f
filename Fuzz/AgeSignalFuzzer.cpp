// The JSON answer of the app's Java age-signal module. The reader never fails
// outward: whatever the text, it returns a result (an error result with the
// reader's code when the text cannot be read), and that result prints.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Fuzz/Support/FuzzWorld.h"
#include "SDKs/AgeRating/Native/AgeRatingResponseDeserializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::EnsureWorld();
    const std::string text(FuzzSupport::AsText(data, size));
    try {
        const auto result = AgeRating::Native::AgeRatingResponseDeserializer().DeserializeResponse(text);
        if (!result) __builtin_trap();
        (void)result->ToString();
        if (result->AgeRange) (void)result->AgeRange->GetAgeRating();
    } catch (...) {
        __builtin_trap();  // the reader promises never to throw
    }
    return 0;
}
