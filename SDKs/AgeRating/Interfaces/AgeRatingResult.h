#pragma once
// The result of one age request: its kind, the range of a success, the error of
// a failure, and a message. Handed around by shared reference; the range and
// the error are held by reference too.

#include <memory>
#include <optional>
#include <string>

#include "SDKs/AgeRating/Interfaces/AgeRangeInfo.h"
#include "SDKs/AgeRating/Interfaces/AgeRatingError.h"
#include "SDKs/AgeRating/Interfaces/AgeRatingResultType.h"

namespace AgeRating {

class AgeRatingResult;
using AgeRatingResultPtr = std::shared_ptr<AgeRatingResult>;

class AgeRatingResult {
public:
    static constexpr const char* CancelledMessage = "User cancelled the operation";
    static constexpr const char* NotAvailableMessage = "Age information is not available";

    AgeRatingResultType ResultType = AgeRatingResultType::Success;
    AgeRangeInfoPtr AgeRange;
    AgeRatingErrorPtr Error;
    std::optional<std::string> Message;

    // A success needs its range.
    bool IsSuccess() const { return ResultType == AgeRatingResultType::Success && AgeRange != nullptr; }
    bool IsCancelled() const { return ResultType == AgeRatingResultType::Cancelled; }
    bool IsError() const { return ResultType == AgeRatingResultType::Error; }
    bool IsNotAvailable() const { return ResultType == AgeRatingResultType::NotAvailable; }

    // "AgeRatingResult(ResultType=..., AgeRange=..., Error=...)"
    std::string ToString() const;

    static AgeRatingResultPtr Success(AgeRangeInfoPtr ageRange);
    static AgeRatingResultPtr Failure(AgeRatingErrorPtr error);
    static AgeRatingResultPtr Cancelled();
    // Without a message (left out or none): NotAvailableMessage; an empty text stays empty.
    static AgeRatingResultPtr NotAvailable(std::optional<std::string> message = std::nullopt);
};

}  // namespace AgeRating
