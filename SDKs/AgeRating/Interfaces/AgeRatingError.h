#pragma once
// An age-rating error: the client's code, the platform's or the reader's own
// code (0 when none), a message, whether a retry may succeed, and advice for
// the user. Handed around by shared reference (AgeRatingErrorPtr).
//
// FromAndroidError and FromIOSError turn a platform's error code into a record
// (NativeCode and Message always as given) for the downloaded code; nothing in
// the client calls them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "SDKs/AgeRating/Interfaces/AgeRatingErrorCode.h"

namespace AgeRating {

class AgeRatingError;
using AgeRatingErrorPtr = std::shared_ptr<AgeRatingError>;

class AgeRatingError {
public:
    AgeRatingErrorCode Code = AgeRatingErrorCode::Unknown;
    std::int32_t NativeCode = 0;
    std::optional<std::string> Message;
    bool IsRetryable = false;
    std::optional<std::string> SuggestedResolution;

    // "AgeRatingError(Code=..., NativeCode=..., Message=..., IsRetryable=...)"
    std::string ToString() const;

    static AgeRatingErrorPtr FromAndroidError(int errorCode, std::optional<std::string> message);
    static AgeRatingErrorPtr FromIOSError(int errorCode, std::optional<std::string> message);

    // A record of the client's own making: no native code, no advice.
    static AgeRatingErrorPtr Make(AgeRatingErrorCode code, std::optional<std::string> message, bool isRetryable = false);
};

}  // namespace AgeRating
