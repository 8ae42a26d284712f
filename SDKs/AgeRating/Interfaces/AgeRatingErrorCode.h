#pragma once
// The age-rating client's error codes; the platform's own code travels beside
// it as the error's NativeCode. May hold a number that names no member.

#include <cstdint>
#include <string>

namespace AgeRating {

enum class AgeRatingErrorCode : std::int32_t {
    Unknown = 0,
    ApiNotAvailable = -1,
    ServiceNotFound = -2,
    NetworkError = -3,
    ServiceUnavailable = -4,
    CannotBindToService = -5,
    StoreVersionOutdated = -6,
    ServicesVersionOutdated = -7,
    ClientTransientError = -8,
    AppNotOwned = -9,
    InternalError = -100,
    UserCancelled = -200,
    UserDeclined = -201,
    PlatformNotSupported = -300,
    ConfigurationError = -301,
    EntitlementRequired = -302,
};

// The member's name, or the decimal number when none has it.
std::string ToString(AgeRatingErrorCode code);

}  // namespace AgeRating
