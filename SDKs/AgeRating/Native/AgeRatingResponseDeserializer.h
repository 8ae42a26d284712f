#pragma once
// Reads the JSON answer of the app's Java age-signal module into a result. It
// never fails outward: an empty text is a -999 error, a text that yields no
// JSON object (malformed, another kind of value, nested deeper than
// MaxNestingDepth) -998, and a value that fails to convert -997 (everything
// read before it is dropped). Stateless: one reader serves every thread.
//
// Answer: {"resultType": int, "message": text, "ageRange": {...}, "error": {...}, "platform": any}
//   ageRange: "ageLower", "ageUpper", "status" (ints), "mostRecentApprovalDate"
//             (date), "installId", "ageDeclarationType", "rawData" (texts),
//             "hasParentalControls" (flag)
//   error:    "code", "nativeCode" (ints), "message", "suggestedResolution"
//             (texts), "isRetryable" (flag)
// Every key is optional and matched exactly; null reads as absent (0, false,
// no text); "ageRange" or "error" that is not an object is ignored. Values are
// converted as Platform::Text::ValueConversion says.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Json/JsonNesting.h"
#include "SDKs/AgeRating/Interfaces/AgeRatingResult.h"

namespace AgeRating::Native {

class AgeRatingResponseDeserializer {
public:
    // Levels of arrays and objects, the answer object itself being level 1.
    static constexpr int MaxNestingDepth = Platform::Json::JsonNesting::DefaultLimit;
    static constexpr std::int32_t EmptyResponseCode = -999;
    static constexpr std::int32_t ParseFailureCode = -998;
    static constexpr std::int32_t ReadFailureCode = -997;

    AgeRatingResultPtr DeserializeResponse(const std::optional<std::string>& jsonPayload) const;

private:
    static AgeRangeInfoPtr DeserializeAgeRange(const nlohmann::json& ageRangeDict);
    static AgeRatingErrorPtr DeserializeError(const nlohmann::json& errorDict);
    static AgeRatingResultPtr CreateErrorResult(AgeRatingErrorCode code, std::int32_t nativeCode, std::string message);
};

}  // namespace AgeRating::Native
