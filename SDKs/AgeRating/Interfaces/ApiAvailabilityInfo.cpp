#include "SDKs/AgeRating/Interfaces/ApiAvailabilityInfo.h"

#include "SDKs/AgeRating/Interfaces/RecordText.h"

namespace AgeRating {

std::string ApiAvailabilityInfo::ToString() const {
    using Detail::Text;
    return "[" + Text(Platform) + "] " + Text(ApiName) + " - 可用: " + Text(IsApiAvailable) + ", 备注: " +
           Text(AvailabilityNote);
}

}  // namespace AgeRating
