/*
 * Drives the real manager against a scripted Java module and checks which callback, error fields
 * and log lines each answer leads to. A test scripts the module, makes a request and, where the
 * answer comes on the module's own thread, waits with AwaitDelivered before reading the record.
 * Answers given inside the call, and failures found before or during it, need no wait. Eligibility
 * checks take a separate, blocking path and handle a throwing callback differently from age-range
 * requests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Platform/Engine/Log.h"
#include "Platform/Java/JavaVm.h"
#include "SDKs/AgeRating/AgeRatingConfig.h"
#include "SDKs/AgeRating/AgeRatingManager.h"
#include "Tests/SDKs/AgeRating/AgeSignalStandIn.h"

using namespace AgeRating;
using AgeRatingTests::AgeSignalStandIn;
using AgeRatingTests::CallbackRecord;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

namespace {

class AgeRatingManagerTest : public ::testing::Test {
protected:
    // The flag is static and one test turns it off, while others depend on Info lines being
    // written.
    void TearDown() override { AgeRatingConfig::EnableDebugLog = true; }

    // Members are built top to bottom and destroyed in reverse, so the capture opens last and
    // closes first. Managers are made in the test bodies, which is why their constructor's lines
    // are caught too.
    Platform::Engine::Engine engine_;
    AgeSignalStandIn module_;
    LogCapture log_;
};

}  // namespace

TEST_F(AgeRatingManagerTest, AnAnswerArrivesOnTheModulesThreadAndReachesTheSuccessCallback) {
    // Taken before the manager exists, for comparison once the inner scope has destroyed it. The
    // manager holds a Java object, so counting while it lives would give a higher number.
    const std::size_t referencesBefore = Platform::Java::JavaVm::LiveReferenceCount();
    CallbackRecord record;
    {
        AgeRatingManager manager;
        EXPECT_TRUE(log_.Contains(LogLevel::Info, "[AgeRating] Android native manager initialized"));
        EXPECT_TRUE(log_.Contains(LogLevel::Info, "[AgeRating] AgeRatingManager initialized. Platform supported: True"));
        EXPECT_EQ(module_.Script().CallStatic<std::string>("lastContextPackage"), "com.gameruntime.app");

        module_.AnswerWith(R"({"resultType":0,"platform":"android","ageRange":{"ageLower":13,"ageUpper":17,"status":2,"installId":"i-1"}})");
        manager.RequestAgeRange(record.Success(), record.Error(), record.Cancel());
        manager.RequestAgeRange({13, 16, 18}, record.Success(), record.Error());
        // Both answers have to be in before the scope ends, since they arrive on another thread
        // while the manager is about to be destroyed.
        ASSERT_TRUE(module_.AwaitDelivered(2));
    }
    EXPECT_EQ(module_.Count("requestCount"), 2) << "the gates change nothing in the request";
    const auto calls = record.Calls();
    ASSERT_EQ(record.Kinds(), (std::vector<std::string>{"success", "success"}));
    for (const auto& call : calls) {
        // Callbacks run on the thread that brought the answer, so game code that needs the main
        // thread has to move there itself.
        EXPECT_NE(call.thread, std::this_thread::get_id());
        EXPECT_FALSE(call.onMainThread) << "the answer is not moved to the main thread";
        EXPECT_EQ(call.range->InstallId, "i-1");
        // Both calls read 13-15, with and without gates, although the reported range runs from 13
        // to 17.
        EXPECT_EQ(call.range->GetAgeRating(), "13-15");
    }
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(module_.Script().CallStatic<std::string>("answerThread", {0}).rfind("age-signals-", 0), 0u);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[AgeRating] Age range received: " + calls[0].range->ToString()));
    EXPECT_EQ(Platform::Java::JavaVm::LiveReferenceCount(), referencesBefore) << "every reference is released";
}

TEST_F(AgeRatingManagerTest, EachKindOfAnswerEndsInOneCallback) {
    // The error fields are compared only in rows whose kinds are exactly one error; in the cancel
    // rows they are fillers. logLine is matched as part of a line, so a bare prefix is enough. The
    // second row shows that a cancelled answer without a cancel callback is logged and otherwise
    // dropped. In the row with both ageRange and error, resultType 2 decides and the range is
    // ignored. Its code -6 becomes StoreVersionOutdated, while nativeCode 6 is passed through as
    // it is.
    const struct {
        const char* json;
        bool withCancel;
        std::vector<std::string> kinds;
        AgeRatingErrorCode code;
        int nativeCode;
        const char* message;
        bool retryable;
        LogLevel level;
        const char* logLine;
    } cases[] = {
        {R"({"resultType":1})", true, {"cancel"}, {}, 0, "", false, LogLevel::Info, "[AgeRating] Request cancelled by user"},
        {R"({"resultType":1})", false, {}, {}, 0, "", false, LogLevel::Info, "[AgeRating] Request cancelled by user"},
        {R"({"resultType":3,"message":"not in this region"})", true, {"error"}, AgeRatingErrorCode::ApiNotAvailable, 0,
         "not in this region", false, LogLevel::Info, "[AgeRating] Age information not available"},
        {R"({"resultType":3})", true, {"error"}, AgeRatingErrorCode::ApiNotAvailable, 0, "Age information not available",
         false, LogLevel::Info, "[AgeRating] Age information not available"},
        {R"({"resultType":0})", true, {"error"}, AgeRatingErrorCode::Unknown, 0, "No age range data received", false,
         LogLevel::Warning, "[AgeRating] Success but no age range data"},
        {R"({"resultType":7})", true, {"error"}, AgeRatingErrorCode::Unknown, 0, "Unknown error", false, LogLevel::Error,
         "[AgeRating] Error: "},
        {R"({"resultType":2,"message":"store says no"})", true, {"error"}, AgeRatingErrorCode::Unknown, 0, "store says no",
         false, LogLevel::Error, "[AgeRating] Error: "},
        {R"({"resultType":2,"ageRange":{"ageLower":18},"error":{"code":-6,"nativeCode":6,"message":"old store","isRetryable":true}})",
         true, {"error"}, AgeRatingErrorCode::StoreVersionOutdated, 6, "old store", true, LogLevel::Error,
         "[AgeRating] Error: AgeRatingError(Code=StoreVersionOutdated, NativeCode=6, Message=old store, IsRetryable=True)"},
        {"not json", true, {"error"}, AgeRatingErrorCode::Unknown, -998, "Failed to parse JSON response", false,
         LogLevel::Error, "[AgeRating] Error: AgeRatingError(Code=Unknown, NativeCode=-998"},
    };
    AgeRatingManager manager;
    int delivered = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Several rows expect the same text, so a line left by an earlier row could otherwise
        // satisfy this one.
        log_.Clear();
        CallbackRecord record;
        module_.AnswerWith(c.json);
        manager.RequestAgeRange(record.Success(), record.Error(), c.withCancel ? record.Cancel() : nullptr);
        ASSERT_TRUE(module_.AwaitDelivered(++delivered));
        EXPECT_EQ(record.Kinds(), c.kinds);
        EXPECT_TRUE(log_.Contains(c.level, c.logLine));
        if (c.kinds == std::vector<std::string>{"error"}) {
            const AgeRatingError& error = *record.Calls()[0].error;
            EXPECT_EQ(error.Code, c.code);
            EXPECT_EQ(error.NativeCode, c.nativeCode);
            EXPECT_EQ(error.Message, c.message);
            EXPECT_EQ(error.IsRetryable, c.retryable);
        }
    }
}

TEST_F(AgeRatingManagerTest, AnEmptyAnswerIsAnErrorLineEvenWithoutDebugLogging) {
    // Set before the manager is made, because its constructor writes Info lines that would break
    // the emptiness check below.
    AgeRatingConfig::EnableDebugLog = false;
    AgeRatingManager manager;
    CallbackRecord record;
    module_.AnswerWith("");
    manager.RequestAgeRange(record.Success(), record.Error());
    ASSERT_TRUE(module_.AwaitDelivered(1));
    ASSERT_EQ(record.Kinds(), std::vector<std::string>{"error"});
    // An empty answer has its own native code, -999, apart from the -998 given to text that is
    // present but does not parse.
    EXPECT_EQ(record.Calls()[0].error->NativeCode, -999);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[AgeRating] Error: AgeRatingError(Code=Unknown, NativeCode=-999"));
    EXPECT_TRUE(log_.Lines(LogLevel::Info).empty());
    EXPECT_TRUE(log_.Lines(LogLevel::Warning).empty());
}

TEST_F(AgeRatingManagerTest, ASecondAnswerIsHandledAgainAndAnAnswerMayComeInsideTheCall) {
    AgeRatingManager manager;
    CallbackRecord twice;
    // The second argument is how many times the module answers. The manager does not filter
    // repeats, so a success callback has to cope with running twice for one request. An ageRange
    // with nothing but a status still counts as success.
    module_.AnswerWith(R"({"resultType":0,"ageRange":{"status":1}})", 2);
    manager.RequestAgeRange(twice.Success(), twice.Error());
    ASSERT_TRUE(module_.AwaitDelivered(2));
    EXPECT_EQ(twice.Kinds(), (std::vector<std::string>{"success", "success"}));

    CallbackRecord inside;
    // The third argument makes the module answer on the calling thread, before the request
    // returns. A caller must therefore have its state ready before it calls RequestAgeRange.
    module_.AnswerWith(R"({"resultType":1})", 1, true);
    manager.RequestAgeRange(inside.Success(), inside.Error(), inside.Cancel());
    ASSERT_EQ(inside.Kinds(), std::vector<std::string>{"cancel"}) << "answered before RequestAgeRange returned";
    EXPECT_TRUE(inside.Calls()[0].onMainThread);

    CallbackRecord never;
    // With zero answers the request stays open without a word, so a caller that needs a time limit
    // has to keep its own.
    module_.AnswerWith(R"({"resultType":1})", 0);
    manager.RequestAgeRange(never.Success(), never.Error(), never.Cancel());
    EXPECT_TRUE(never.Kinds().empty()) << "no answer, no callback, no time-out";
}

TEST_F(AgeRatingManagerTest, ACallbackThatThrowsIsCalledOnceAndItsErrorGoesBackToJava) {
    // The stand-in passes on what onResult throws, as a module that does not
    // guard its callback does; either way the answer has exactly one callback.
    for (const bool insideCall : {false, true}) {
        SCOPED_TRACE(insideCall ? "answered inside the call" : "answered on the module's thread");
        module_.Script().CallStatic<void>("reset");
        AgeRatingManager manager;
        int successes = 0;
        int errors = 0;
        module_.AnswerWith(R"({"resultType":0,"ageRange":{"ageLower":20}})", 1, insideCall);
        auto request = [&] {
            manager.RequestAgeRange([&](const AgeRangeInfoPtr&) {
                // Counted before the throw, so a second call after the failure would show up as 2.
                ++successes;
                throw std::runtime_error("game code failed");
            }, [&](const AgeRatingErrorPtr&) { ++errors; });
        };
        if (insideCall) {
            // EXPECT_THROW looks at the type alone, so the inner catch checks the text and
            // rethrows. The exception has crossed from the callback through Java to the caller and
            // must still be the same one, not a request error.
            EXPECT_THROW(
                try { request(); } catch (const std::runtime_error& failure) {
                    EXPECT_STREQ(failure.what(), "game code failed") << "the callback's own exception";
                    throw;
                },
                std::runtime_error);
        } else {
            request();
        }
        // On the module's thread the callback writes the counters through references, so they are
        // read only after this wait, which also keeps the locals alive long enough.
        ASSERT_TRUE(module_.AwaitDelivered(1));
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(errors, 0) << "a failing callback is no failed request";
        EXPECT_EQ(module_.Script().CallStatic<std::string>("callbackFailures"), "game code failed");
        // This line belongs to failures of the request itself. Finding it here would mean that the
        // callback's exception had been taken for one.
        EXPECT_FALSE(log_.Contains(LogLevel::Error, "Error requesting age signals"));
    }
}

TEST_F(AgeRatingManagerTest, AJavaExceptionInTheRequestBecomesARetryableInternalError) {
    AgeRatingManager manager;
    // Makes the module throw when it is asked. Unlike an exception from a callback, this one is
    // caught and turned into an error callback on the calling thread, so no wait is needed.
    module_.Script().CallStatic<void>("failRequest", {"module offline"});
    CallbackRecord record;
    manager.RequestAgeRange(record.Success(), record.Error());
    ASSERT_EQ(record.Kinds(), std::vector<std::string>{"error"}) << "before the call returns";
    const AgeRatingError& error = *record.Calls()[0].error;
    EXPECT_EQ(error.Code, AgeRatingErrorCode::InternalError);
    EXPECT_EQ(error.NativeCode, 0);
    EXPECT_EQ(error.Message, "module offline");
    EXPECT_TRUE(error.IsRetryable);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[AgeRating] Error requesting age signals: module offline"));
}

TEST_F(AgeRatingManagerTest, WithoutTheJavaObjectRequestsFailAtOnceAndEligibilityIsFalse) {
    // Has to be scripted before the manager is made, since the Java object is created in its
    // constructor. The failure is logged there and does not reach the caller.
    module_.Script().CallStatic<void>("failConstructor", {"no age-signal service"});
    AgeRatingManager manager;
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[AgeRating] Failed to initialize Android native manager: no age-signal service"));
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "[AgeRating] AgeRatingManager initialized. Platform supported: True"));
    // Support describes the platform, not the state of the Java object, so true here does not mean
    // that a request can succeed.
    EXPECT_TRUE(manager.IsSupported());

    // Drops the constructor's lines, so the empty log below shows that the failed request and the
    // eligibility check add none of their own.
    log_.Clear();
    CallbackRecord record;
    manager.RequestAgeRange(record.Success(), record.Error());
    ASSERT_EQ(record.Kinds(), std::vector<std::string>{"error"});
    const AgeRatingError& error = *record.Calls()[0].error;
    EXPECT_EQ(error.Code, AgeRatingErrorCode::InternalError);
    EXPECT_EQ(error.Message, "Android native manager not initialized");
    EXPECT_TRUE(error.IsRetryable);
    // The optional tells an answer of false from a callback that was never called.
    std::optional<bool> eligible;
    manager.CheckEligibility([&](bool answer) { eligible = answer; });
    EXPECT_EQ(eligible, false);
    EXPECT_TRUE(log_.AllLines().empty());
    EXPECT_EQ(module_.Count("requestCount"), 0);
}

TEST_F(AgeRatingManagerTest, EligibilityBlocksForTheModulesAnswer) {
    AgeRatingManager manager;
    std::vector<bool> answers;
    manager.CheckEligibility([&](bool answer) { answers.push_back(answer); });
    // The first argument is the answer; the second, when not null, is the message of an exception
    // thrown in its place.
    module_.Script().CallStatic<void>("setEligible", {false, nullptr});
    manager.CheckEligibility([&](bool answer) { answers.push_back(answer); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "answered inside each call";

    module_.Script().CallStatic<void>("setEligible", {true, "binder died"});
    // The scripted true is never seen: the Java exception is logged and the callback gets false.
    manager.CheckEligibility([&](bool answer) { answers.push_back(answer); });
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[AgeRating] Error checking eligibility: binder died"));
    module_.Script().CallStatic<void>("setEligible", {true, nullptr});
    manager.CheckEligibility([&](bool answer) {
        answers.push_back(answer);
        // An exception from the callback is caught by the same handler, which logs it and calls
        // the callback again with false. Throwing only on true lets that second call finish. This
        // one check therefore adds both true and false to answers, unlike RequestAgeRange, where a
        // throwing callback runs once.
        if (answer) throw std::runtime_error("cannot take it");
    });
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[AgeRating] Error checking eligibility: cannot take it"));
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, true, false}));
    // Four checks give five answers, the extra one being the repeat after the throw.
    EXPECT_EQ(module_.Count("eligibilityCheckCount"), 4);
    // Passes by returning normally with no callback to call. It stands after the count, so nothing
    // here settles whether the module is still asked.
    manager.CheckEligibility(nullptr);
}
