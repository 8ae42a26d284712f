#pragma once
// How an age range was established. A field of this type may hold a number
// that names no member (answers are stored as they come).

#include <cstdint>
#include <string>

namespace AgeRating {

enum class AgeVerificationStatus : std::int32_t {
    Unknown = 0,
    Verified = 1,
    Supervised = 2,
    SupervisedPendingApproval = 3,
    SupervisedApprovalDenied = 4,
    Declared = 5,
};

// The member's name, or the decimal number when none has it.
std::string ToString(AgeVerificationStatus status);

}  // namespace AgeRating
