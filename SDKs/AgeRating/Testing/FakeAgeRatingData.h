#pragma once
// Ready-made presets for the simulated manager and for tests: age ranges for
// the typical kinds of user and error records for the typical failures. Every
// call returns a new record; the supervised kinds get a fresh install id
// ("fake_install_id_" and 32 lowercase hexadecimal digits) each time.

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Text/DateTime.h"
#include "SDKs/AgeRating/Interfaces/AgeRangeInfo.h"
#include "SDKs/AgeRating/Interfaces/AgeRatingError.h"

namespace AgeRating::Testing {

class FakeAgeRatingData {
public:
    using Date = std::optional<Platform::Text::DateTime>;

    FakeAgeRatingData() = delete;

    static AgeRangeInfoPtr CreateVerifiedAdult();
    static AgeRangeInfoPtr CreateSupervisedTeen(int ageLower = 13, int ageUpper = 17);
    static AgeRangeInfoPtr CreateSupervisedChild(int ageLower = 0, int ageUpper = 12);
    static AgeRangeInfoPtr CreateSupervisedPendingApproval(int ageLower = 13, int ageUpper = 17, Date lastApprovalDate = {});
    // Without a date: 30 days before the current UTC time.
    static AgeRangeInfoPtr CreateSupervisedApprovalDenied(int ageLower = 13, int ageUpper = 17, Date lastApprovalDate = {});
    static AgeRangeInfoPtr CreateUnknownUser();
    static AgeRangeInfoPtr CreateDeclaredAge(int ageLower, std::optional<int> ageUpper = std::nullopt,
                                             std::string declarationType = "self", bool hasParentalControls = false);
    static AgeRangeInfoPtr CreateCustom(std::optional<int> ageLower, std::optional<int> ageUpper, AgeVerificationStatus status,
                                        std::optional<std::string> installId = std::nullopt, Date approvalDate = {});

    static AgeRatingErrorPtr CreateNetworkError();
    static AgeRatingErrorPtr CreateApiNotAvailableError();
    static AgeRatingErrorPtr CreateStoreVersionOutdatedError();
    static AgeRatingErrorPtr CreateAppNotOwnedError();
    static AgeRatingErrorPtr CreatePlatformNotSupportedError();

    static std::string NewInstallId();
};

}  // namespace AgeRating::Testing
