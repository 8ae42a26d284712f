/*
 * Exercises the simulated manager, which answers age requests from a preset instead of a platform.
 * A request is logged and then waits for the simulated delay in game time; stepping the engine
 * past that point reads the current preset and calls one of the request's callbacks on the main
 * thread. Delays that come to zero whole milliseconds skip the wait and answer inside the call.
 * The last test covers the ready-made ranges and errors used as presets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include <re2/re2.h>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Log.h"
#include "SDKs/AgeRating/AgeRatingConfig.h"
#include "SDKs/AgeRating/Testing/FakeAgeRatingData.h"
#include "SDKs/AgeRating/Testing/FakeAgeRatingManager.h"
#include "Tests/SDKs/AgeRating/AgeSignalStandIn.h"

using namespace AgeRating;
using namespace AgeRating::Testing;
using AgeRatingTests::CallbackRecord;
using Platform::Engine::Engine;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Kinds = std::vector<std::string>;

namespace {

// Each test gets a new manager with the default delay and no preset. The engine is declared first,
// so it exists before the manager and outlives it.
class FakeAgeRatingManagerTest : public ::testing::Test {
protected:
    // Restores the process-wide flag, which one of the tests below turns off.
    void TearDown() override { AgeRatingConfig::EnableDebugLog = true; }

    Engine engine_;
    LogCapture log_;
    FakeAgeRatingManager manager_;
    CallbackRecord record_;
};

}  // namespace

TEST_F(FakeAgeRatingManagerTest, AnswersTheDefaultAdultAfterHalfASecondOfGameTime) {
    EXPECT_FLOAT_EQ(manager_.SimulatedDelay(), 0.5f);
    // The age thresholds do not shape the simulated answer: the default adult comes back with a
    // lower age of 18 and no upper age.
    manager_.RequestAgeRange({13, 16, 18}, record_.Success(), record_.Error(), record_.Cancel());
    EXPECT_TRUE(record_.Kinds().empty()) << "never inside the call";
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[FakeAgeRating] RequestAgeRange called (simulated)"));
    // 0.25 and 0.125 make 0.375, still short of 0.5, and the next 0.125 reaches it exactly. These
    // fractions have no rounding error in binary, so the boundary itself can be tested.
    engine_.Step(0.25f);
    engine_.Step(0.125f);
    EXPECT_TRUE(record_.Kinds().empty());
    engine_.Step(0.125f);
    ASSERT_EQ(record_.Kinds(), Kinds{"success"});
    // Calls() returns a copy that is gone after this line. The reference stays valid because
    // record_ still shares ownership of the range.
    const AgeRangeInfo& range = *record_.Calls()[0].range;
    EXPECT_EQ(range.AgeLower, 18);
    EXPECT_EQ(range.AgeUpper, std::nullopt);
    EXPECT_EQ(range.Status, AgeVerificationStatus::Verified);
    EXPECT_EQ(range.InstallId, std::nullopt);
    EXPECT_TRUE(record_.Calls()[0].onMainThread);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[FakeAgeRating] No preset result, returning default verified adult"));

    // The optional tells "not answered yet" apart from an answer of false.
    std::optional<bool> eligible;
    manager_.CheckEligibility([&](bool answer) { eligible = answer; });
    EXPECT_EQ(eligible, std::nullopt);
    engine_.Step(0.5f);
    EXPECT_EQ(eligible, true);
}

TEST_F(FakeAgeRatingManagerTest, DelaysAtOrBelowZeroAnswerInsideTheCall) {
    // 0.0004 seconds is 0.4 ms, which truncates to 0 and so needs no wait. NaN is answered at once
    // as well.
    for (float delay : {-1.0f, 0.0f, 0.0004f, std::nanf("")}) {
        manager_.SimulatedDelay(delay);
        // Every ordering comparison with NaN is false, so this check would fail for it whatever
        // the setter did.
        if (!std::isnan(delay)) {
            EXPECT_GE(manager_.SimulatedDelay(), 0.0f);
        }
        CallbackRecord record;
        manager_.RequestAgeRange(record.Success(), record.Error());
        EXPECT_EQ(record.Kinds(), Kinds{"success"}) << delay;
    }
    manager_.SimulatedDelay(-1.0f);
    EXPECT_EQ(manager_.SimulatedDelay(), 0.0f);
    std::optional<bool> eligible;
    manager_.CheckEligibility([&](bool answer) { eligible = answer; });
    EXPECT_EQ(eligible, true);

    // 1e30 seconds is 1e33 milliseconds, far beyond a 64-bit integer, whose largest value is about
    // 9.2e18. A delay that wrapped to a negative time would be answered by the step below.
    manager_.SimulatedDelay(1e30f);
    CallbackRecord clamped;
    manager_.RequestAgeRange(clamped.Success(), clamped.Error());
    engine_.Step(1000.0f);
    EXPECT_TRUE(clamped.Kinds().empty()) << "a huge delay is clamped, not wrapped into the past";
}

// The wait is the delay times 1000 in 32-bit float, truncated to whole milliseconds:
// 0.005f times 1000 is 5 as a float (4.99999989... as a double), and 1.6 ms waits 1 ms.
TEST_F(FakeAgeRatingManagerTest, TheWaitIsTheFloatDelayInWholeMilliseconds) {
    struct Case {
        float delay;
        float notYet;      // game time after which no answer has come
        float answeredBy;  // game time by which the answer has come
    };
    // A wait of 5 ms is silent at 4.5 and answered by 5.5; computed in double it would be cut to 4
    // ms and answer too early. The second delay waits 1 ms, silent at 0.5 and answered by 1.2,
    // where rounding up to 2 ms would answer too late.
    for (const Case& c : {Case{0.005f, 0.0045f, 0.0055f}, Case{0.0016f, 0.0005f, 0.0012f}}) {
        SCOPED_TRACE(c.delay);
        manager_.SimulatedDelay(c.delay);
        CallbackRecord record;
        manager_.RequestAgeRange(record.Success(), record.Error());
        engine_.Step(c.notYet);
        EXPECT_TRUE(record.Kinds().empty());
        // Step takes the time to add, not the time to reach, so only the difference is passed.
        engine_.Step(c.answeredBy - c.notYet);
        EXPECT_EQ(record.Kinds(), Kinds{"success"});
    }
}

TEST_F(FakeAgeRatingManagerTest, PresetsAnswerEveryRequestAndAreReadWhenTheAnswerIsDelivered) {
    const AgeRatingErrorPtr error = FakeAgeRatingData::CreateNetworkError();
    // A preset is not used up by the first answer: both pending requests below receive this error.
    manager_.SetNextError(error);
    CallbackRecord first, second;
    manager_.RequestAgeRange(first.Success(), first.Error());
    manager_.RequestAgeRange(second.Success(), second.Error());
    engine_.Step(0.5f);
    ASSERT_EQ(first.Kinds(), Kinds{"error"});
    ASSERT_EQ(second.Kinds(), Kinds{"error"});
    EXPECT_EQ(first.Calls()[0].error, error) << "the same record, not a copy";
    EXPECT_EQ(second.Calls()[0].error, error);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[FakeAgeRating] Simulating error: NetworkError"));

    CallbackRecord changed;
    manager_.RequestAgeRange(changed.Success(), changed.Error(), changed.Cancel());
    const AgeRangeInfoPtr teen = FakeAgeRatingData::CreateSupervisedTeen();
    // The request above was made while the error preset was in force; replacing the preset before
    // the step changes its answer.
    manager_.SetNextResult(teen);
    engine_.Step(0.5f);
    ASSERT_EQ(changed.Kinds(), Kinds{"success"}) << "the preset in force at delivery answers";
    EXPECT_EQ(changed.Calls()[0].range, teen);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[FakeAgeRating] Simulating success: " + teen->ToString()));

    manager_.SetNextCancel();
    CallbackRecord cancelled, silent;
    manager_.RequestAgeRange(cancelled.Success(), cancelled.Error(), cancelled.Cancel());
    manager_.RequestAgeRange(silent.Success(), silent.Error());
    engine_.Step(0.5f);
    EXPECT_EQ(cancelled.Kinds(), Kinds{"cancel"});
    EXPECT_TRUE(silent.Kinds().empty()) << "no cancel callback, nothing called";
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[FakeAgeRating] Simulating user cancel"));

    manager_.SetNextError(error);
    CallbackRecord afterCancel;
    // The cancel callback is passed on purpose: a cancel preset left in force would show up as
    // "cancel".
    manager_.RequestAgeRange(afterCancel.Success(), afterCancel.Error(), afterCancel.Cancel());
    engine_.Step(0.5f);
    EXPECT_EQ(afterCancel.Kinds(), Kinds{"error"}) << "an error preset replaces the cancel preset";

    manager_.SetNextResult(nullptr);
    CallbackRecord fallback;
    manager_.RequestAgeRange(fallback.Success(), fallback.Error());
    engine_.Step(0.5f);
    ASSERT_EQ(fallback.Kinds(), Kinds{"success"}) << "a success preset without a range answers like none";
    EXPECT_EQ(fallback.Calls()[0].range->Status, AgeVerificationStatus::Verified);
}

TEST_F(FakeAgeRatingManagerTest, ADelayedCallbackThatThrowsIsLoggedAndTheManagerGoesOn) {
    AgeRatingConfig::EnableDebugLog = false;
    // The exception is thrown while the engine steps. Step must return normally, with the
    // exception turned into an Error line.
    manager_.RequestAgeRange([](const AgeRangeInfoPtr&) { throw std::runtime_error("game code failed"); }, nullptr);
    engine_.Step(0.5f);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "game code failed"));
    EXPECT_TRUE(log_.Lines(LogLevel::Info).empty()) << "debug lines follow EnableDebugLog";

    CallbackRecord after;
    {
        // This manager is destroyed while its answer is still waiting, so the waiting work must
        // not depend on the manager object being alive.
        FakeAgeRatingManager dropped;
        dropped.RequestAgeRange(after.Success(), after.Error());
    }
    engine_.Step(0.5f);
    EXPECT_EQ(after.Kinds(), Kinds{"success"}) << "a pending answer outlives its manager";

    // With no delay the callback runs inside RequestAgeRange, so its exception reaches the caller
    // instead of the log.
    manager_.SimulatedDelay(0.0f);
    EXPECT_THROW(manager_.RequestAgeRange([](const AgeRangeInfoPtr&) { throw std::runtime_error("now"); }, nullptr),
                 std::runtime_error);
}

TEST(FakeAgeRatingData, Presets) {
    // FullMatch covers the whole text: the prefix, then exactly 32 lowercase hex digits. Two calls
    // must give different ids.
    const RE2 freshId("fake_install_id_[0-9a-f]{32}");
    const auto teen = FakeAgeRatingData::CreateSupervisedTeen();
    const auto again = FakeAgeRatingData::CreateSupervisedTeen();
    EXPECT_TRUE(RE2::FullMatch(teen->InstallId.value(), freshId)) << *teen->InstallId;
    EXPECT_NE(teen->InstallId, again->InstallId);
    EXPECT_EQ(teen->AgeLower, 13);
    EXPECT_EQ(teen->AgeUpper, 17);
    EXPECT_EQ(teen->Status, AgeVerificationStatus::Supervised);
    EXPECT_EQ(FakeAgeRatingData::CreateSupervisedChild()->AgeUpper, 12);
    EXPECT_EQ(FakeAgeRatingData::CreateSupervisedPendingApproval()->MostRecentApprovalDate, std::nullopt);

    // Fixes the device date at 31 March 2026. The default approval date is 30 days earlier, 1
    // March at midnight UTC; going back one calendar month would land in February instead.
    Platform::Engine::ManualDeviceClock clock(std::chrono::sys_days{std::chrono::year{2026} / 3 / 31});
    const auto denied = FakeAgeRatingData::CreateSupervisedApprovalDenied();
    EXPECT_EQ(denied->Status, AgeVerificationStatus::SupervisedApprovalDenied);
    EXPECT_EQ(denied->MostRecentApprovalDate, Platform::Text::DateTime::At(2026, 3, 1, 0, 0, 0, Platform::Text::DateTimeKind::Utc));
    const auto given = Platform::Text::DateTime::At(2025, 1, 2);
    // A date passed by the caller is used as given and the clock plays no part.
    EXPECT_EQ(FakeAgeRatingData::CreateSupervisedApprovalDenied(14, 15, given)->MostRecentApprovalDate, given);

    const auto declared = FakeAgeRatingData::CreateDeclaredAge(16);
    EXPECT_EQ(declared->Status, AgeVerificationStatus::Declared);
    EXPECT_EQ(declared->AgeDeclarationType, "self");
    EXPECT_EQ(declared->AgeUpper, std::nullopt);
    EXPECT_FALSE(declared->HasParentalControls);
    EXPECT_EQ(FakeAgeRatingData::CreateUnknownUser()->AgeLower, std::nullopt);

    // The first four carry the code, native number and retry flag that the Android error table
    // gives for -3, -1, -6 and -9. PlatformNotSupported has the native code 0.
    const struct {
        AgeRatingErrorPtr error;
        AgeRatingErrorCode code;
        int nativeCode;
        bool retryable;
    } errors[] = {
        {FakeAgeRatingData::CreateNetworkError(), AgeRatingErrorCode::NetworkError, -3, true},
        {FakeAgeRatingData::CreateApiNotAvailableError(), AgeRatingErrorCode::ApiNotAvailable, -1, true},
        {FakeAgeRatingData::CreateStoreVersionOutdatedError(), AgeRatingErrorCode::StoreVersionOutdated, -6, true},
        {FakeAgeRatingData::CreateAppNotOwnedError(), AgeRatingErrorCode::AppNotOwned, -9, false},
        {FakeAgeRatingData::CreatePlatformNotSupportedError(), AgeRatingErrorCode::PlatformNotSupported, 0, false},
    };
    for (const auto& e : errors) {
        EXPECT_EQ(e.error->Code, e.code);
        EXPECT_EQ(e.error->NativeCode, e.nativeCode);
        EXPECT_EQ(e.error->IsRetryable, e.retryable);
        EXPECT_TRUE(e.error->SuggestedResolution.has_value());
    }
    EXPECT_EQ(FakeAgeRatingData::CreatePlatformNotSupportedError()->SuggestedResolution, "当前平台不支持年龄验证功能");
}
