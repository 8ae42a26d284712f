/*
 * Names a request's outcome for AgeRatingResult's text form, with the bare number as the last
 * resort.
 */
#include "SDKs/AgeRating/Interfaces/AgeRatingResultType.h"

namespace AgeRating {

std::string ToString(AgeRatingResultType type) {
    switch (type) {
        case AgeRatingResultType::Success: return "Success";
        case AgeRatingResultType::Cancelled: return "Cancelled";
        case AgeRatingResultType::Error: return "Error";
        case AgeRatingResultType::NotAvailable: return "NotAvailable";
    }
    // Reached by a stored number such as 7, which becomes "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace AgeRating
