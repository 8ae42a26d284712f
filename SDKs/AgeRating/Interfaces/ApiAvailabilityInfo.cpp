/*
 * Formats the availability probe's findings as one line; RequiredVersion is not shown, and absent
 * texts leave their places empty, as in "[]" for no platform.
 */
#include "SDKs/AgeRating/Interfaces/ApiAvailabilityInfo.h"

#include "Platform/Engine/GccFalsePositives.h"
#include "SDKs/AgeRating/Interfaces/RecordText.h"

namespace AgeRating {

std::string ApiAvailabilityInfo::ToString() const {
    using Detail::Text;
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    return "[" + Text(Platform) + "] " + Text(ApiName) + " - 可用: " + Text(IsApiAvailable) + ", 备注: " +
           Text(AvailabilityNote);
    RUNTIME_GCC_FALSE_POSITIVE_END
}

}  // namespace AgeRating
