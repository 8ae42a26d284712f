/*
 * Names a verification status for AgeRangeInfo's text form; a number outside the enum is kept
 * visible instead of being folded into Unknown.
 */
#include "SDKs/AgeRating/Interfaces/AgeVerificationStatus.h"

namespace AgeRating {

std::string ToString(AgeVerificationStatus status) {
    switch (status) {
        case AgeVerificationStatus::Unknown: return "Unknown";
        case AgeVerificationStatus::Verified: return "Verified";
        case AgeVerificationStatus::Supervised: return "Supervised";
        case AgeVerificationStatus::SupervisedPendingApproval: return "SupervisedPendingApproval";
        case AgeVerificationStatus::SupervisedApprovalDenied: return "SupervisedApprovalDenied";
        case AgeVerificationStatus::Declared: return "Declared";
    }
    // A status of 6 matches no case and comes out as "6".
    return std::to_string(static_cast<std::int32_t>(status));
}

}  // namespace AgeRating
