/*
 * Builds error records, either from a platform's number or from a code the client picked itself.
 * FromAndroidError and FromIOSError each hand their own table to FromTable, which finds the row
 * and fills a fresh record; Make uses no table. A number has meaning only within its table: -1 is
 * ApiNotAvailable for Android but falls to Unknown for iOS.
 */
#include "SDKs/AgeRating/Interfaces/AgeRatingError.h"

#include "SDKs/AgeRating/Interfaces/RecordText.h"

namespace AgeRating {
namespace {

struct PlatformErrorRow {
    int errorCode;
    AgeRatingErrorCode code;
    bool isRetryable;
    const char* resolution;
};

// Here each native number equals the enum value it maps to, from -1 to -9 and -100. A new row
// still needs its code spelled out, since the lookup never casts the number.
constexpr PlatformErrorRow AndroidErrors[] = {
    {-1, AgeRatingErrorCode::ApiNotAvailable, true, "请更新 Google Play 商店应用"},
    {-2, AgeRatingErrorCode::ServiceNotFound, true, "请安装或启用 Google Play 商店"},
    {-3, AgeRatingErrorCode::NetworkError, true, "请检查网络连接"},
    {-4, AgeRatingErrorCode::ServiceUnavailable, true, "请安装、更新或启用 Google Play 服务"},
    {-5, AgeRatingErrorCode::CannotBindToService, true, "请更新 Google Play 商店应用或稍后重试"},
    {-6, AgeRatingErrorCode::StoreVersionOutdated, true, "请更新 Google Play 商店应用"},
    {-7, AgeRatingErrorCode::ServicesVersionOutdated, true, "请更新 Google Play 服务"},
    {-8, AgeRatingErrorCode::ClientTransientError, true, "请稍后重试"},
    {-9, AgeRatingErrorCode::AppNotOwned, false, "请从 Google Play 获取应用"},
    {-100, AgeRatingErrorCode::InternalError, false, "请稍后重试，如果问题持续请联系支持"},
};

// These numbers differ from the enum values, apart from -302: native 2 becomes UserDeclined, which
// is -201.
constexpr PlatformErrorRow IOSErrors[] = {
    {1, AgeRatingErrorCode::ApiNotAvailable, false, "年龄信息不可用"},
    {2, AgeRatingErrorCode::UserDeclined, false, "用户或家长选择不分享年龄信息"},
    {3, AgeRatingErrorCode::UserCancelled, true, "用户取消了操作"},
    {-302, AgeRatingErrorCode::EntitlementRequired, false, "需要配置 Declared Age Range entitlement"},
};

// Used when no row matches; its errorCode 0 is neither compared nor copied into the record.
constexpr PlatformErrorRow OtherError = {0, AgeRatingErrorCode::Unknown, false, "请稍后重试"};

template <std::size_t N>
AgeRatingErrorPtr FromTable(const PlatformErrorRow (&table)[N], int errorCode, std::optional<std::string> message) {
    const PlatformErrorRow* row = &OtherError;
    for (const PlatformErrorRow& candidate : table) {
        // The loop runs to the end, so a later duplicate would win; the numbers within each table
        // are unique.
        if (candidate.errorCode == errorCode) row = &candidate;
    }
    auto error = std::make_shared<AgeRatingError>();
    error->Code = row->code;
    // Taken from the argument, not the row, so an unlisted 42 gives Code Unknown with NativeCode
    // 42 still there to diagnose.
    error->NativeCode = errorCode;
    error->Message = std::move(message);
    error->IsRetryable = row->isRetryable;
    error->SuggestedResolution = row->resolution;
    return error;
}

}  // namespace

// SuggestedResolution is not part of this text.
std::string AgeRatingError::ToString() const {
    return "AgeRatingError(Code=" + AgeRating::ToString(Code) + ", NativeCode=" + std::to_string(NativeCode) +
           ", Message=" + Detail::Text(Message) + ", IsRetryable=" + Detail::Text(IsRetryable) + ")";
}

AgeRatingErrorPtr AgeRatingError::FromAndroidError(int errorCode, std::optional<std::string> message) {
    return FromTable(AndroidErrors, errorCode, std::move(message));
}

AgeRatingErrorPtr AgeRatingError::FromIOSError(int errorCode, std::optional<std::string> message) {
    return FromTable(IOSErrors, errorCode, std::move(message));
}

// NativeCode keeps its default 0; a caller with a code of its own sets it afterwards, as the
// response reader does.
AgeRatingErrorPtr AgeRatingError::Make(AgeRatingErrorCode code, std::optional<std::string> message, bool isRetryable) {
    auto error = std::make_shared<AgeRatingError>();
    error->Code = code;
    error->Message = std::move(message);
    error->IsRetryable = isRetryable;
    return error;
}

}  // namespace AgeRating
