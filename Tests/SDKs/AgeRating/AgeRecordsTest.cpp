/*
 * Pins down the plain records that carry an age answer: the range with its derived bands, the
 * error built from a platform code, the result that wraps either one, and the API availability
 * note. No engine or clock is involved; each test builds records and reads them back. A result
 * shares its range or error by pointer, and its text form embeds the text of the error it holds.
 * The tables fix the exact boundaries and code mappings that callers see.
 */
#include <gtest/gtest.h>

#include "SDKs/AgeRating/Interfaces/AgeRangeInfo.h"
#include "SDKs/AgeRating/Interfaces/AgeRatingError.h"
#include "SDKs/AgeRating/Interfaces/AgeRatingResult.h"
#include "SDKs/AgeRating/Interfaces/ApiAvailabilityInfo.h"

using namespace AgeRating;
using Status = AgeVerificationStatus;

namespace {

// Sets three fields and leaves the others at their defaults. The upper age comes last so that
// calls which do not need it can leave it out.
AgeRangeInfo Range(std::optional<int> lower, Status status, std::optional<int> upper = std::nullopt) {
    AgeRangeInfo range;
    range.AgeLower = lower;
    range.AgeUpper = upper;
    range.Status = status;
    return range;
}

}  // namespace

TEST(AgeRangeInfo, BandsAndAgeGroupsFollowTheLowerAgeAndVerification) {
    // The boundaries are 18, 16 and 13: 17 is still "16-17" and 12 is "0-12". A verified record
    // without a lower age has the band "18+" and meets every minimum tried, yet IsAdult is false
    // and IsChild is true, because those two need an actual age to say otherwise. A status such as
    // Declared or Unknown does not change the band when an age is present.
    const struct {
        std::optional<int> lower;
        Status status;
        const char* band;
        bool adult, teen, child;
        // 1000 lies above every minimum tried, and -1000 marks a record that meets none of them.
        int meetsUpTo;  // MeetsMinimumAge(n) is true exactly for n <= meetsUpTo
    } cases[] = {
        {std::nullopt, Status::Verified, "18+", false, false, true, 1000},
        {18, Status::Supervised, "18+", true, false, false, 18},
        {17, Status::Supervised, "16-17", false, true, false, 17},
        {16, Status::Declared, "16-17", false, true, false, 16},
        {15, Status::Unknown, "13-15", false, true, false, 15},
        {13, Status::SupervisedPendingApproval, "13-15", false, true, false, 13},
        {12, Status::Supervised, "0-12", false, false, true, 12},
        {-1, Status::Supervised, "0-12", false, false, true, -1},
        {std::nullopt, Status::Supervised, "0-12", false, false, true, -1000},
        {std::nullopt, static_cast<Status>(9), "0-12", false, false, true, -1000},
    };
    for (const auto& c : cases) {
        // Each row must give the same answers with no upper age, with 3 and with 99, so the upper
        // age plays no part even when it lies below the lower one.
        for (std::optional<int> upper : {std::optional<int>(), std::optional<int>(3), std::optional<int>(99)}) {
            const AgeRangeInfo range = Range(c.lower, c.status, upper);
            SCOPED_TRACE(range.ToString());
            EXPECT_EQ(range.GetAgeRating(), c.band);
            EXPECT_EQ(range.IsAdult(), c.adult);
            EXPECT_EQ(range.IsTeen(), c.teen);
            EXPECT_EQ(range.IsChild(), c.child);
            for (int minimum : {-5, 0, 12, 13, 17, 18, 19, 999}) {
                // Without a lower age or verification even a minimum of -5 is refused, so a
                // missing age is not treated as 0. A lower age of -1, by contrast, is compared as
                // a number and meets -5.
                if (c.meetsUpTo == -1000) {
                    EXPECT_FALSE(range.MeetsMinimumAge(minimum)) << minimum;
                } else {
                    EXPECT_EQ(range.MeetsMinimumAge(minimum), minimum <= c.meetsUpTo) << minimum;
                }
            }
        }
    }
}

TEST(AgeRatingError, PlatformCodesMapThroughTheirTables) {
    // The two platforms have separate tables, so one number can mean different things: -1 is
    // ApiNotAvailable on Android but Unknown on iOS. Retryability also belongs to the table row
    // and not to the shared code, as ApiNotAvailable is retryable on Android only. Codes outside a
    // table, such as -10 or 5, become Unknown and are not retryable.
    const struct {
        bool android;
        int errorCode;
        AgeRatingErrorCode code;
        bool retryable;
        const char* resolution;
    } cases[] = {
        {true, -1, AgeRatingErrorCode::ApiNotAvailable, true, "请更新 Google Play 商店应用"},
        {true, -2, AgeRatingErrorCode::ServiceNotFound, true, "请安装或启用 Google Play 商店"},
        {true, -3, AgeRatingErrorCode::NetworkError, true, "请检查网络连接"},
        {true, -4, AgeRatingErrorCode::ServiceUnavailable, true, "请安装、更新或启用 Google Play 服务"},
        {true, -5, AgeRatingErrorCode::CannotBindToService, true, "请更新 Google Play 商店应用或稍后重试"},
        {true, -6, AgeRatingErrorCode::StoreVersionOutdated, true, "请更新 Google Play 商店应用"},
        {true, -7, AgeRatingErrorCode::ServicesVersionOutdated, true, "请更新 Google Play 服务"},
        {true, -8, AgeRatingErrorCode::ClientTransientError, true, "请稍后重试"},
        {true, -9, AgeRatingErrorCode::AppNotOwned, false, "请从 Google Play 获取应用"},
        {true, -100, AgeRatingErrorCode::InternalError, false, "请稍后重试，如果问题持续请联系支持"},
        {true, -10, AgeRatingErrorCode::Unknown, false, "请稍后重试"},
        {true, 5, AgeRatingErrorCode::Unknown, false, "请稍后重试"},
        {false, 1, AgeRatingErrorCode::ApiNotAvailable, false, "年龄信息不可用"},
        {false, 2, AgeRatingErrorCode::UserDeclined, false, "用户或家长选择不分享年龄信息"},
        {false, 3, AgeRatingErrorCode::UserCancelled, true, "用户取消了操作"},
        {false, -302, AgeRatingErrorCode::EntitlementRequired, false, "需要配置 Declared Age Range entitlement"},
        {false, -1, AgeRatingErrorCode::Unknown, false, "请稍后重试"},
    };
    for (const auto& c : cases) {
        const AgeRatingErrorPtr error = c.android ? AgeRatingError::FromAndroidError(c.errorCode, "platform says")
                                                  : AgeRatingError::FromIOSError(c.errorCode, "platform says");
        SCOPED_TRACE((c.android ? "Android " : "iOS ") + std::to_string(c.errorCode));
        EXPECT_EQ(error->Code, c.code);
        // The platform's number is kept even when it maps to Unknown, so it can still be reported.
        EXPECT_EQ(error->NativeCode, c.errorCode);
        EXPECT_EQ(error->Message, "platform says");
        EXPECT_EQ(error->IsRetryable, c.retryable);
        EXPECT_EQ(error->SuggestedResolution, c.resolution);
    }
    // A missing platform message stays missing; no default text is put in its place.
    EXPECT_EQ(AgeRatingError::FromAndroidError(-3, std::nullopt)->Message, std::nullopt);
}

TEST(AgeRatingResult, FactoriesAndPredicates) {
    // A default result already has the type Success, so code that looks at ResultType alone would
    // take it for an answer. IsSuccess also requires a range.
    const AgeRatingResult created;
    EXPECT_EQ(created.ResultType, AgeRatingResultType::Success);
    EXPECT_FALSE(created.IsSuccess()) << "a success needs its range";

    const auto noRange = AgeRatingResult::Success(nullptr);
    // All four predicates are false for this result, so a chain of checks over them needs a final
    // branch of its own.
    EXPECT_FALSE(noRange->IsSuccess() || noRange->IsCancelled() || noRange->IsError() || noRange->IsNotAvailable());
    auto range = std::make_shared<AgeRangeInfo>();
    const auto success = AgeRatingResult::Success(range);
    EXPECT_TRUE(success->IsSuccess());
    // Comparing shared pointers compares addresses, so an equal copy would fail here.
    EXPECT_EQ(success->AgeRange, range) << "held by reference, not copied";

    const auto error = AgeRatingError::FromAndroidError(-3, "offline");
    const auto failure = AgeRatingResult::Failure(error);
    EXPECT_TRUE(failure->IsError());
    EXPECT_EQ(failure->Error, error);

    const auto cancelled = AgeRatingResult::Cancelled();
    EXPECT_TRUE(cancelled->IsCancelled());
    EXPECT_EQ(cancelled->Message, "User cancelled the operation");

    EXPECT_TRUE(AgeRatingResult::NotAvailable()->IsNotAvailable());
    EXPECT_EQ(AgeRatingResult::NotAvailable()->Message, "Age information is not available");
    // Passing nullopt means the same as passing nothing: the default message is used.
    EXPECT_EQ(AgeRatingResult::NotAvailable(std::nullopt)->Message, "Age information is not available");
    EXPECT_EQ(AgeRatingResult::NotAvailable("")->Message, "");
    EXPECT_EQ(AgeRatingResult::NotAvailable("later")->Message, "later");
}

TEST(AgeRecords, TextForms) {
    // Absent ages print as nothing after the equals sign, and booleans print as True or False.
    EXPECT_EQ(Range(std::nullopt, Status::Verified).ToString(),
              "AgeRangeInfo(Status=Verified, AgeLower=, AgeUpper=, IsAdult=False, IsTeen=False, IsChild=True)");
    // A status value without a name prints as its number, here 9.
    EXPECT_EQ(Range(13, static_cast<Status>(9), 17).ToString(),
              "AgeRangeInfo(Status=9, AgeLower=13, AgeUpper=17, IsAdult=False, IsTeen=True, IsChild=False)");

    AgeRatingError error;
    error.Code = static_cast<AgeRatingErrorCode>(7);
    error.NativeCode = -998;
    // The suggested resolution does not appear in the text form.
    error.SuggestedResolution = "never printed";
    EXPECT_EQ(error.ToString(), "AgeRatingError(Code=7, NativeCode=-998, Message=, IsRetryable=False)");
    const auto android = AgeRatingError::FromAndroidError(-6, "old store");
    EXPECT_EQ(android->ToString(), "AgeRatingError(Code=StoreVersionOutdated, NativeCode=-6, Message=old store, IsRetryable=True)");

    EXPECT_EQ(AgeRatingResult().ToString(), "AgeRatingResult(ResultType=Success, AgeRange=, Error=)");
    const auto failure = AgeRatingResult::Failure(android);
    EXPECT_EQ(failure->ToString(), "AgeRatingResult(ResultType=Error, AgeRange=, Error=" + android->ToString() + ")");

    ApiAvailabilityInfo info;
    info.Platform = "Android";
    info.ApiName = "Play Age Signals API";
    // The required version is set here but is not part of the text expected below.
    info.RequiredVersion = "0.0.2";
    info.IsApiAvailable = true;
    info.AvailabilityNote = "API 已可用，返回实时数据";
    EXPECT_EQ(info.ToString(), "[Android] Play Age Signals API - 可用: True, 备注: API 已可用，返回实时数据");
}
