/*
 * Turns the native layer's JSON text into an AgeRatingResult. DeserializeResponse has ParseObject
 * check and parse the text, then fills the result through the small Read helpers, which all look
 * up their key with Present. The nested range and error objects go through their own methods.
 * Failures end in CreateErrorResult, so the caller gets a result object either way, and the native
 * code tells which stage failed.
 */
#include "SDKs/AgeRating/Native/AgeRatingResponseDeserializer.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "Platform/Json/JsonNesting.h"
#include "Platform/Text/ValueConversion.h"

namespace AgeRating::Native {
namespace {

using Platform::Text::ValueConversion;
using nlohmann::json;

// The object's value under key when it is there and not null.
const json* Present(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::optional<json> ParseObject(const std::string& text) {
    // The depth is checked on the raw text, so text nested too deeply never reaches the parser.
    if (!Platform::Json::JsonNesting::Within(text, AgeRatingResponseDeserializer::MaxNestingDepth)) return std::nullopt;
    try {
        json parsed = json::parse(text);
        // Valid JSON of another kind, such as [1], leaves here without a value, just like
        // malformed text.
        if (parsed.is_object()) return parsed;
    } catch (const json::exception&) {
    }
    return std::nullopt;
}

// Numbers are cast without a range check, so a resultType of 9 is stored as 9. An absent key gives
// 0, which means Success for resultType and Unknown for a status or error code.
template <class Enum>
Enum ReadEnum(const json& object, const char* key) {
    const json* value = Present(object, key);
    return static_cast<Enum>(value ? ValueConversion::ToInt32(*value) : 0);
}

// Absence stays distinct from 0: with ageLower 0 MeetsMinimumAge(0) is true, without ageLower it
// is false unless the status is Verified.
std::optional<std::int32_t> ReadOptionalInt(const json& object, const char* key) {
    const json* value = Present(object, key);
    if (!value) return std::nullopt;
    return ValueConversion::ToInt32(*value);
}

std::optional<std::string> ReadText(const json& object, const char* key) {
    const json* value = Present(object, key);
    return value ? ValueConversion::ToText(*value) : std::nullopt;
}

bool ReadFlag(const json& object, const char* key) {
    const json* value = Present(object, key);
    return value && ValueConversion::ToBoolean(*value);
}

}  // namespace

AgeRatingResultPtr AgeRatingResponseDeserializer::DeserializeResponse(const std::optional<std::string>& jsonPayload) const {
    if (!jsonPayload || jsonPayload->empty()) {
        return CreateErrorResult(AgeRatingErrorCode::Unknown, EmptyResponseCode, "Empty response from native layer");
    }
    // Covers parsing and every conversion below; the half-filled result is local, so an exception
    // discards it.
    try {
        const std::optional<json> answer = ParseObject(*jsonPayload);
        if (!answer) return CreateErrorResult(AgeRatingErrorCode::Unknown, ParseFailureCode, "Failed to parse JSON response");
        auto result = std::make_shared<AgeRatingResult>();
        result->ResultType = ReadEnum<AgeRatingResultType>(*answer, "resultType");
        result->Message = ReadText(*answer, "message");
        // The object test matters: find on a number finds nothing, so "ageRange": 5 would
        // otherwise produce a non-null range of defaults, and IsSuccess could turn true. For an
        // answer of {} the type is Success but AgeRange stays null, so IsSuccess is false.
        if (const json* range = Present(*answer, "ageRange"); range && range->is_object()) {
            result->AgeRange = DeserializeAgeRange(*range);
        }
        if (const json* error = Present(*answer, "error"); error && error->is_object()) {
            result->Error = DeserializeError(*error);
        }
        // "platform" is accepted and ignored, whatever it holds.
        return result;
    } catch (const std::exception& failure) {
        return CreateErrorResult(AgeRatingErrorCode::Unknown, ReadFailureCode,
                                 std::string("Exception during deserialization: ") + failure.what());
    }
}

AgeRangeInfoPtr AgeRatingResponseDeserializer::DeserializeAgeRange(const json& ageRangeDict) {
    auto range = std::make_shared<AgeRangeInfo>();
    range->AgeLower = ReadOptionalInt(ageRangeDict, "ageLower");
    range->AgeUpper = ReadOptionalInt(ageRangeDict, "ageUpper");
    range->Status = ReadEnum<AgeVerificationStatus>(ageRangeDict, "status");
    // Without a date the field stays empty, so no default date can pass for an approval.
    if (const json* date = Present(ageRangeDict, "mostRecentApprovalDate")) {
        range->MostRecentApprovalDate = ValueConversion::ToDateTime(*date);
    }
    range->InstallId = ReadText(ageRangeDict, "installId");
    range->AgeDeclarationType = ReadText(ageRangeDict, "ageDeclarationType");
    range->HasParentalControls = ReadFlag(ageRangeDict, "hasParentalControls");
    range->RawPlatformData = ReadText(ageRangeDict, "rawData");
    return range;
}

AgeRatingErrorPtr AgeRatingResponseDeserializer::DeserializeError(const json& errorDict) {
    auto error = std::make_shared<AgeRatingError>();
    error->Code = ReadEnum<AgeRatingErrorCode>(errorDict, "code");
    // The helper serves plain integers too; the cast then changes nothing and absence gives 0.
    error->NativeCode = ReadEnum<std::int32_t>(errorDict, "nativeCode");
    error->Message = ReadText(errorDict, "message");
    error->IsRetryable = ReadFlag(errorDict, "isRetryable");
    error->SuggestedResolution = ReadText(errorDict, "suggestedResolution");
    return error;
}

// Every caller passes Unknown as the code, so nativeCode is what tells the failures apart. Make
// leaves IsRetryable false.
AgeRatingResultPtr AgeRatingResponseDeserializer::CreateErrorResult(AgeRatingErrorCode code, std::int32_t nativeCode,
                                                                   std::string message) {
    auto error = AgeRatingError::Make(code, std::move(message));
    error->NativeCode = nativeCode;
    return AgeRatingResult::Failure(std::move(error));
}

}  // namespace AgeRating::Native
