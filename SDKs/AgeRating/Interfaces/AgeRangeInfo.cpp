/*
 * Sorts an age into bands for callers and logs. IsAdult, IsTeen and IsChild look only at AgeLower
 * and split its cases between them, so exactly one of them is true for any record. MeetsMinimumAge
 * and GetAgeRating let a Verified status decide before they look at the age.
 */
#include "SDKs/AgeRating/Interfaces/AgeRangeInfo.h"

#include "SDKs/AgeRating/Interfaces/RecordText.h"

namespace AgeRating {

using Detail::Text;

bool AgeRangeInfo::IsAdult() const { return AgeLower && *AgeLower > 17; }

bool AgeRangeInfo::IsTeen() const { return AgeLower && *AgeLower >= 13 && *AgeLower < 18; }

bool AgeRangeInfo::IsChild() const { return !AgeLower || *AgeLower < 13; }

bool AgeRangeInfo::MeetsMinimumAge(int minimumAge) const {
    if (Status == AgeVerificationStatus::Verified) return true;
    return AgeLower && *AgeLower >= minimumAge;
}

// The tests must run from the highest bound down: 16 fails >= 18 and stops at >= 16, giving
// "16-17"; tested upwards it would already match >= 13.
std::string AgeRangeInfo::GetAgeRating() const {
    if (Status == AgeVerificationStatus::Verified) return "18+";
    if (!AgeLower) return "0-12";
    if (*AgeLower >= 18) return "18+";
    if (*AgeLower >= 16) return "16-17";
    if (*AgeLower >= 13) return "13-15";
    return "0-12";
}

std::string AgeRangeInfo::ToString() const {
    return "AgeRangeInfo(Status=" + AgeRating::ToString(Status) + ", AgeLower=" + Text(AgeLower) +
           ", AgeUpper=" + Text(AgeUpper) + ", IsAdult=" + Text(IsAdult()) + ", IsTeen=" + Text(IsTeen()) +
           ", IsChild=" + Text(IsChild()) + ")";
}

}  // namespace AgeRating
