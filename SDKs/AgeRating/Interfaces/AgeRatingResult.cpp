/*
 * Creates the four kinds of result and their text form. Each factory starts from a fresh record,
 * whose ResultType defaults to Success, and sets only what its kind needs, so the other fields
 * stay empty.
 */
#include "SDKs/AgeRating/Interfaces/AgeRatingResult.h"

#include "SDKs/AgeRating/Interfaces/RecordText.h"

namespace AgeRating {

// Message is not included; a failure's text shows up through Error.
std::string AgeRatingResult::ToString() const {
    return "AgeRatingResult(ResultType=" + AgeRating::ToString(ResultType) + ", AgeRange=" + Detail::Text(AgeRange) +
           ", Error=" + Detail::Text(Error) + ")";
}

// ResultType is left at its default. A null range is accepted here, but IsSuccess then answers
// false.
AgeRatingResultPtr AgeRatingResult::Success(AgeRangeInfoPtr ageRange) {
    auto result = std::make_shared<AgeRatingResult>();
    result->AgeRange = std::move(ageRange);
    return result;
}

AgeRatingResultPtr AgeRatingResult::Failure(AgeRatingErrorPtr error) {
    auto result = std::make_shared<AgeRatingResult>();
    result->ResultType = AgeRatingResultType::Error;
    result->Error = std::move(error);
    return result;
}

AgeRatingResultPtr AgeRatingResult::Cancelled() {
    auto result = std::make_shared<AgeRatingResult>();
    result->ResultType = AgeRatingResultType::Cancelled;
    result->Message = CancelledMessage;
    return result;
}

AgeRatingResultPtr AgeRatingResult::NotAvailable(std::optional<std::string> message) {
    auto result = std::make_shared<AgeRatingResult>();
    result->ResultType = AgeRatingResultType::NotAvailable;
    result->Message = message ? std::move(message) : std::optional<std::string>(NotAvailableMessage);
    return result;
}

}  // namespace AgeRating
