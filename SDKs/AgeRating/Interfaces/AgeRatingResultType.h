#pragma once
// The outcome of one age request. May hold a number that names no member.

#include <cstdint>
#include <string>

namespace AgeRating {

enum class AgeRatingResultType : std::int32_t {
    Success = 0,
    Cancelled = 1,
    Error = 2,
    NotAvailable = 3,
};

// The member's name, or the decimal number when none has it.
std::string ToString(AgeRatingResultType type);

}  // namespace AgeRating
