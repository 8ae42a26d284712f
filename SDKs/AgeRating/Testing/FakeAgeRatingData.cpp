/*
 * Builds the sample records that the simulated manager hands out. The age ranges all come from
 * CreateCustom, with each preset choosing bounds, status, install id and approval date; the errors
 * all come from the local Error helper. Nothing is kept between calls, and the only varying inputs
 * are the id generator and the device clock.
 */
#include "SDKs/AgeRating/Testing/FakeAgeRatingData.h"

#include <chrono>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Text/Uuid.h"

namespace AgeRating::Testing {
namespace {

// Make takes only the code, message and retry flag, so the native code and the suggested
// resolution are set on the record afterwards.
AgeRatingErrorPtr Error(AgeRatingErrorCode code, std::int32_t nativeCode, const char* message, bool retryable,
                        const char* resolution) {
    auto error = AgeRatingError::Make(code, message, retryable);
    error->NativeCode = nativeCode;
    error->SuggestedResolution = resolution;
    return error;
}

}  // namespace

std::string FakeAgeRatingData::NewInstallId() { return "fake_install_id_" + Platform::Text::Uuid::NewCompact(); }

AgeRangeInfoPtr FakeAgeRatingData::CreateVerifiedAdult() {
    // A missing upper bound leaves the range open: 18 and over. No install id is given, unlike the
    // supervised kinds.
    return CreateCustom(18, std::nullopt, AgeVerificationStatus::Verified);
}

AgeRangeInfoPtr FakeAgeRatingData::CreateSupervisedTeen(int ageLower, int ageUpper) {
    // Teen and child share the Supervised status and differ only in their default bounds, so code
    // telling them apart has to look at the ages.
    return CreateCustom(ageLower, ageUpper, AgeVerificationStatus::Supervised, NewInstallId());
}

AgeRangeInfoPtr FakeAgeRatingData::CreateSupervisedChild(int ageLower, int ageUpper) {
    return CreateCustom(ageLower, ageUpper, AgeVerificationStatus::Supervised, NewInstallId());
}

// A missing date stays missing here, whereas the denied preset fills one in.
AgeRangeInfoPtr FakeAgeRatingData::CreateSupervisedPendingApproval(int ageLower, int ageUpper, Date lastApprovalDate) {
    return CreateCustom(ageLower, ageUpper, AgeVerificationStatus::SupervisedPendingApproval, NewInstallId(), lastApprovalDate);
}

AgeRangeInfoPtr FakeAgeRatingData::CreateSupervisedApprovalDenied(int ageLower, int ageUpper, Date lastApprovalDate) {
    if (!lastApprovalDate) {
        // Counts back 30 days of 24 hours from the device clock: at 12:00 UTC on 31 March the date
        // becomes 12:00 UTC on 1 March. A date given by the caller is left alone.
        lastApprovalDate = Platform::Text::DateTime::FromUtc(Platform::Engine::DeviceClock::UtcNow() - std::chrono::days{30});
    }
    return CreateCustom(ageLower, ageUpper, AgeVerificationStatus::SupervisedApprovalDenied, NewInstallId(), lastApprovalDate);
}

AgeRangeInfoPtr FakeAgeRatingData::CreateUnknownUser() {
    return CreateCustom(std::nullopt, std::nullopt, AgeVerificationStatus::Unknown);
}

AgeRangeInfoPtr FakeAgeRatingData::CreateDeclaredAge(int ageLower, std::optional<int> ageUpper, std::string declarationType,
                                                     bool hasParentalControls) {
    // CreateCustom has no parameters for the declaration type and parental controls, so they are
    // added to the new record before it is returned.
    auto range = CreateCustom(ageLower, ageUpper, AgeVerificationStatus::Declared);
    range->AgeDeclarationType = std::move(declarationType);
    range->HasParentalControls = hasParentalControls;
    return range;
}

// Stores the values as given: bounds are neither ordered nor checked against the status, so a
// lower bound of 17 with an upper bound of 13 stays that way.
AgeRangeInfoPtr FakeAgeRatingData::CreateCustom(std::optional<int> ageLower, std::optional<int> ageUpper,
                                                AgeVerificationStatus status, std::optional<std::string> installId,
                                                Date approvalDate) {
    auto range = std::make_shared<AgeRangeInfo>();
    range->AgeLower = ageLower;
    range->AgeUpper = ageUpper;
    range->Status = status;
    range->InstallId = std::move(installId);
    range->MostRecentApprovalDate = approvalDate;
    return range;
}

AgeRatingErrorPtr FakeAgeRatingData::CreateNetworkError() {
    return Error(AgeRatingErrorCode::NetworkError, -3, "Network connection error (simulated)", true, "请检查网络连接");
}

AgeRatingErrorPtr FakeAgeRatingData::CreateApiNotAvailableError() {
    return Error(AgeRatingErrorCode::ApiNotAvailable, -1, "Play Age Signals API is not available (simulated)", true,
                 "请更新 Google Play 商店应用");
}

AgeRatingErrorPtr FakeAgeRatingData::CreateStoreVersionOutdatedError() {
    return Error(AgeRatingErrorCode::StoreVersionOutdated, -6, "Play Store version is outdated (simulated)", true,
                 "请更新 Google Play 商店应用");
}

AgeRatingErrorPtr FakeAgeRatingData::CreateAppNotOwnedError() {
    // This error and the unsupported platform are marked not retryable; the other three presets
    // are retryable.
    return Error(AgeRatingErrorCode::AppNotOwned, -9, "App was not installed from Google Play (simulated)", false,
                 "请从 Google Play 获取应用");
}

AgeRatingErrorPtr FakeAgeRatingData::CreatePlatformNotSupportedError() {
    return Error(AgeRatingErrorCode::PlatformNotSupported, 0, "Platform is not supported (simulated)", false,
                 "当前平台不支持年龄验证功能");
}

}  // namespace AgeRating::Testing
