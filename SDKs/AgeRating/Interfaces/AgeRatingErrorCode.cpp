/*
 * Turns an error code into the text used in AgeRatingError's own ToString. Named members return
 * from inside the switch, and whatever is left falls through to the number.
 */
#include "SDKs/AgeRating/Interfaces/AgeRatingErrorCode.h"

namespace AgeRating {

std::string ToString(AgeRatingErrorCode code) {
    // There is no default case, so a compiler that checks enum switches can point out a member
    // added without a name here.
    switch (code) {
        case AgeRatingErrorCode::Unknown: return "Unknown";
        case AgeRatingErrorCode::ApiNotAvailable: return "ApiNotAvailable";
        case AgeRatingErrorCode::ServiceNotFound: return "ServiceNotFound";
        case AgeRatingErrorCode::NetworkError: return "NetworkError";
        case AgeRatingErrorCode::ServiceUnavailable: return "ServiceUnavailable";
        case AgeRatingErrorCode::CannotBindToService: return "CannotBindToService";
        case AgeRatingErrorCode::StoreVersionOutdated: return "StoreVersionOutdated";
        case AgeRatingErrorCode::ServicesVersionOutdated: return "ServicesVersionOutdated";
        case AgeRatingErrorCode::ClientTransientError: return "ClientTransientError";
        case AgeRatingErrorCode::AppNotOwned: return "AppNotOwned";
        case AgeRatingErrorCode::InternalError: return "InternalError";
        case AgeRatingErrorCode::UserCancelled: return "UserCancelled";
        case AgeRatingErrorCode::UserDeclined: return "UserDeclined";
        case AgeRatingErrorCode::PlatformNotSupported: return "PlatformNotSupported";
        case AgeRatingErrorCode::ConfigurationError: return "ConfigurationError";
        case AgeRatingErrorCode::EntitlementRequired: return "EntitlementRequired";
    }
    // A scoped enum does not convert to a number by itself, hence the cast. The fixed underlying
    // type lets it hold any 32-bit value: -302 was named above, while -303 ends here as "-303".
    return std::to_string(static_cast<std::int32_t>(code));
}

}  // namespace AgeRating
