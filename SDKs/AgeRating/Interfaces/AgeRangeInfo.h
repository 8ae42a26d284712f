#pragma once
// The age range of one answer. Records are handed around by shared reference
// (AgeRangeInfoPtr): a result holds its range, callbacks receive that same
// object, nothing copies it.
//
// The derived values read only AgeLower and Status (AgeUpper plays no part):
//   IsAdult   AgeLower present and above 17
//   IsTeen    AgeLower present, 13 to 17
//   IsChild   AgeLower absent, or below 13
//   MeetsMinimumAge(n)  Verified: true; AgeLower absent: false; else AgeLower >= n
//   GetAgeRating        "18+" when Verified; else by AgeLower: absent "0-12",
//                       18+ "18+", 16-17 "16-17", 13-15 "13-15", below "0-12"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Text/DateTime.h"
#include "SDKs/AgeRating/Interfaces/AgeVerificationStatus.h"

namespace AgeRating {

class AgeRangeInfo {
public:
    std::optional<std::int32_t> AgeLower;
    std::optional<std::int32_t> AgeUpper;
    AgeVerificationStatus Status = AgeVerificationStatus::Unknown;
    std::optional<Platform::Text::DateTime> MostRecentApprovalDate;
    std::optional<std::string> InstallId;
    std::optional<std::string> AgeDeclarationType;
    bool HasParentalControls = false;
    std::optional<std::string> RawPlatformData;

    bool IsAdult() const;
    bool IsTeen() const;
    bool IsChild() const;
    bool MeetsMinimumAge(int minimumAge) const;
    std::string GetAgeRating() const;

    // "AgeRangeInfo(Status=..., AgeLower=..., AgeUpper=..., IsAdult=..., IsTeen=..., IsChild=...)"
    std::string ToString() const;
};

using AgeRangeInfoPtr = std::shared_ptr<AgeRangeInfo>;

}  // namespace AgeRating
