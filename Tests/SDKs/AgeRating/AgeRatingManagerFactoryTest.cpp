#include <gtest/gtest.h>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Java/JavaClass.h"
#include "SDKs/AgeRating/AgeRatingConfig.h"
#include "SDKs/AgeRating/AgeRatingManager.h"
#include "SDKs/AgeRating/AgeRatingManagerFactory.h"
#include "Tests/SDKs/AgeRating/AgeSignalStandIn.h"

using namespace AgeRating;
using AgeRatingTests::AgeSignalStandIn;
using Platform::Engine::ManualDeviceClock;

namespace {

class AgeRatingManagerFactoryTest : public ::testing::Test {
protected:
    void TearDown() override {
        AgeRatingManagerFactory::Reset();
        AgeRatingConfig::UseTestMode = false;
    }

    AgeSignalStandIn module_;
};

// sys_days gives midnight UTC of the date, and the time of day is added to it: Utc(2025, 12, 31,
// 23, 59, 59) lies one second before Utc(2026, 1, 1).
Platform::Engine::UtcTime Utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace

TEST_F(AgeRatingManagerFactoryTest, HandsOutOneCachedManagerOfEachKind) {
    const auto real = AgeRatingManagerFactory::GetManager();
    EXPECT_TRUE(dynamic_cast<AgeRatingManager*>(real.get()));
    EXPECT_EQ(AgeRatingManagerFactory::GetManager(), real);
    EXPECT_EQ(module_.Count("constructedCount"), 1);

    // The flag is consulted on each GetManager call, so flipping it switches managers without
    // dropping the cached real one.
    AgeRatingConfig::UseTestMode = true;
    const auto simulated = AgeRatingManagerFactory::GetManager();
    EXPECT_EQ(simulated, AgeRatingManagerFactory::GetTestManager());
    EXPECT_FLOAT_EQ(AgeRatingManagerFactory::GetTestManager()->SimulatedDelay(), 0.5f);
    AgeRatingConfig::UseTestMode = false;
    EXPECT_EQ(AgeRatingManagerFactory::GetManager(), real) << "switching back gives the same real manager";

    // real and simulated are still held here, so new managers cannot land on their addresses and
    // the inequality checks below stay meaningful.
    AgeRatingManagerFactory::Reset();
    const auto fresh = AgeRatingManagerFactory::GetManager();
    EXPECT_NE(fresh, real);
    EXPECT_EQ(module_.Count("constructedCount"), 2) << "a new manager makes a new Java object";
    EXPECT_NE(AgeRatingManagerFactory::GetTestManager(), simulated);

    std::optional<bool> eligible;
    real->CheckEligibility([&](bool answer) { eligible = answer; });
    EXPECT_EQ(eligible, true) << "a manager taken before Reset stays usable";
}

TEST_F(AgeRatingManagerFactoryTest, TheProbeNotesWhetherLiveDataIsReturnedByTheDate) {
    const struct {
        Platform::Engine::UtcTime now;
        const char* note;
    } cases[] = {
        {Utc(2025, 12, 31, 23, 59, 59), "API 可调用，但 2026-01-01 之前返回测试数据"},
        {Utc(2026, 1, 1), "API 已可用，返回实时数据"},
    };
    for (const auto& c : cases) {
        ManualDeviceClock clock(c.now);
        const auto info = AgeRatingManagerFactory::CheckApiAvailability();
        EXPECT_EQ(info->Platform, "Android");
        EXPECT_EQ(info->ApiName, "Play Age Signals API");
        EXPECT_EQ(info->RequiredVersion, "0.0.2");
        EXPECT_TRUE(info->IsApiAvailable);
        EXPECT_EQ(info->AvailabilityNote, c.note);
    }
    // From here the Java factory hands back nothing, which is enough to turn IsApiAvailable false.
    Platform::Java::JavaClass::ForName(AgeRatingManagerFactory::AgeSignalsFactoryClass)
        .CallStatic<void>("stubReturnsNothing", {true});
    ManualDeviceClock clock(Utc(2026, 6, 1));
    const auto nothing = AgeRatingManagerFactory::CheckApiAvailability();
    EXPECT_FALSE(nothing->IsApiAvailable);
    EXPECT_EQ(nothing->AvailabilityNote, "API 已可用，返回实时数据") << "the note follows the date alone";
    EXPECT_EQ(module_.Count("constructedCount"), 0) << "the probe makes no manager";
}

TEST_F(AgeRatingManagerFactoryTest, WithoutThePlatformLibraryTheProbeSaysWhy) {
    // Names the module alone, so the Play factory class can no longer be found. The note is then
    // the words for "API unavailable" followed by the missing class's name.
    TestSupport::UseJavaStandIns({"AgeSignalModule"});
    const auto info = AgeRatingManagerFactory::CheckApiAvailability();
    EXPECT_FALSE(info->IsApiAvailable);
    EXPECT_EQ(info->AvailabilityNote, "API 不可用: com.google.android.play.agesignals.AgeSignalsManagerFactory");
    EXPECT_EQ(info->ToString(),
              "[Android] Play Age Signals API - 可用: False, 备注: API 不可用: com.google.android.play.agesignals.AgeSignalsManagerFactory");
}
