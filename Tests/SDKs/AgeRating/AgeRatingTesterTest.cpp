/*
 * Drives the tester component the ways a scene reaches it: a message by object name, a method
 * called by name, direct calls, and fields read from scene JSON. Most checks read lastResult, the
 * text the tester shows, and the matching captured log line. Answers come from the manager the
 * tester creates, inside the call when the delay is zero, otherwise once the engine has been
 * stepped far enough.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/SendMessage.h"
#include "SDKs/AgeRating/AgeRatingConfig.h"
#include "SDKs/AgeRating/Testing/AgeRatingTester.h"

using namespace AgeRating;
using AgeRating::Testing::AgeRatingTester;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

namespace {

// Members are built in declaration order: the engine must exist before the object is created, and
// the log capture is already running when the tester is made.
class AgeRatingTesterTest : public ::testing::Test {
protected:
    // The flag is shared by the whole process. TearDown also runs when an ASSERT ends a test
    // early, so a test that turns the flag off cannot silence the next one.
    void TearDown() override { AgeRatingConfig::EnableDebugLog = true; }

    Engine engine_;
    LogCapture log_;
    AgeRatingTester& tester_ = GameObject::Create("Tester")->AddComponent<AgeRatingTester>();
};

}  // namespace

TEST_F(AgeRatingTesterTest, ARequestShowsWaitingThenTheAnswerAfterTheDelay) {
    AgeRatingConfig::EnableDebugLog = false;
    engine_.Step(0.25f);  // first frame: the simulated manager is made
    ASSERT_TRUE(tester_.Manager());
    EXPECT_FLOAT_EQ(tester_.Manager()->SimulatedDelay(), 0.5f);

    // The request starts at game time 0.25 with a delay of 0.5, so the step to 0.5 still shows the
    // waiting text and the step to 0.75 delivers the answer.
    ASSERT_TRUE(Platform::Engine::SendMessage("Tester", "ExecuteTestRequest", ""));
    EXPECT_EQ(tester_.lastResult, "请求中...");
    engine_.Step(0.25f);
    EXPECT_EQ(tester_.lastResult, "请求中...");
    engine_.Step(0.25f);
    // An absent upper age leaves nothing after the dash, while an absent install id prints a word
    // of its own.
    const std::string expected =
        "✅ 成功\n状态: Verified\n年龄范围: 18 - \n年龄分级: 18+\n是否成年: True\n是否青少年: False\n是否儿童: False\nInstallId: 无";
    EXPECT_EQ(tester_.lastResult, expected);
    EXPECT_EQ(log_.Lines(LogLevel::Info), std::vector<std::string>{"[AgeRatingTester] " + expected})
        << "the tester's lines are written whatever EnableDebugLog says; the manager's are not";

    tester_.userType = AgeRatingTester::SimulatedUserType::Custom;
    tester_.customStatus = AgeVerificationStatus::Supervised;
    // A zero delay answers inside ExecuteTestRequest, so lastResult can be read without a step.
    // The ages 13 and 17 are the tester's defaults for a custom user.
    tester_.simulatedDelay = 0;
    tester_.ExecuteTestRequest();
    EXPECT_EQ(tester_.lastResult,
              "✅ 成功\n状态: Supervised\n年龄范围: 13 - 17\n年龄分级: 13-15\n是否成年: False\n是否青少年: True\n是否儿童: False\nInstallId: 无");

    tester_.userType = AgeRatingTester::SimulatedUserType::SupervisedChild;
    tester_.ExecuteTestRequest();
    // Only the prefix is compared, because the rest of the id differs for each record.
    EXPECT_NE(tester_.lastResult.find("InstallId: fake_install_id_"), std::string::npos);
}

TEST_F(AgeRatingTesterTest, ASimulatedErrorIsShownAndLoggedAsAnError) {
    tester_.simulatedDelay = 0;
    tester_.simulateError = true;
    tester_.errorType = AgeRatingTester::SimulatedErrorType::PlatformNotSupported;
    tester_.ExecuteTestRequest();
    const std::string expected =
        "❌ 错误\n错误码: PlatformNotSupported\n原生错误码: 0\n消息: Platform is not supported (simulated)\n可重试: False\n建议: 当前平台不支持年龄验证功能";
    EXPECT_EQ(tester_.lastResult, expected);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "[AgeRatingTester] " + expected));

    tester_.errorType = static_cast<AgeRatingTester::SimulatedErrorType>(42);
    tester_.ExecuteTestRequest();
    EXPECT_NE(tester_.lastResult.find("错误码: NetworkError\n原生错误码: -3\n"), std::string::npos)
        << "an unknown error kind simulates a network error";

    // The delay is still zero, so the cancel preset is handled inside this request; with three
    // null callbacks the call must simply return.
    tester_.Manager()->SetNextCancel();
    tester_.Manager()->RequestAgeRange(nullptr, nullptr, nullptr);
}

TEST_F(AgeRatingTesterTest, AgeActionsWorkBeforeTheFirstFrame) {
    // A denied approval still meets 13, since the check goes by the lower age, and an unknown user
    // without an age does not. The value 99 names no user type and answers like the verified
    // adult.
    const struct {
        AgeRatingTester::SimulatedUserType user;
        const char* method;
        const char* expected;
    } cases[] = {
        {AgeRatingTester::SimulatedUserType::SupervisedTeen, "TestMeetsAge18", "满足 18 岁要求: False"},
        {AgeRatingTester::SimulatedUserType::SupervisedTeen, "TestMeetsAge13", "满足 13 岁要求: True"},
        {AgeRatingTester::SimulatedUserType::VerifiedAdult, "TestMeetsAge18", "满足 18 岁要求: True"},
        {AgeRatingTester::SimulatedUserType::UnknownUser, "TestMeetsAge13", "满足 13 岁要求: False"},
        {AgeRatingTester::SimulatedUserType::SupervisedDenied, "TestMeetsAge13", "满足 13 岁要求: True"},
        {static_cast<AgeRatingTester::SimulatedUserType>(99), "TestMeetsAge18", "满足 18 岁要求: True"},
    };
    for (const auto& c : cases) {
        tester_.userType = c.user;
        ASSERT_TRUE(tester_.CallMethod(c.method, ""));
        EXPECT_EQ(tester_.lastResult, c.expected);
        EXPECT_TRUE(log_.Contains(LogLevel::Info, std::string("[AgeRatingTester] ") + c.expected));
    }
    EXPECT_TRUE(tester_.Manager()) << "made by the first action";
    EXPECT_EQ(AgeRatingTester::ContextMenu[0].label, "执行测试请求");
}

TEST(AgeRatingTesterInspector, OnlyTheResultIsATextAreaOfThreeToTenLines) {
    for (const AgeRatingTester::InspectorText& entry : AgeRatingTester::Inspector) {
        SCOPED_TRACE(entry.field);
        if (entry.field == "lastResult") {
            ASSERT_TRUE(entry.textArea);
            EXPECT_EQ(entry.textArea->minLines, 3);
            EXPECT_EQ(entry.textArea->maxLines, 10);
        } else {
            EXPECT_FALSE(entry.textArea);
        }
    }
}

// A scene's fields: numbers must fit their members; a bad one is named and nothing is taken.
TEST_F(AgeRatingTesterTest, SceneFieldsOutsideTheirTypesAreRefusedByName) {
    // 12.0 counts as a whole number. 1e10 is whole but too large for a 32-bit int, -2147483649 is
    // one below the lowest int, and 4294967296 is 2 to the power 32, which would become 0 if cut
    // to 32 bits. 1e39 exceeds the largest float, about 3.4e38.
    const struct {
        const char* fields;
        const char* error;  // nullptr: read
    } cases[] = {
        {R"({"customAgeLower": 10, "customAgeUpper": 12.0, "simulatedDelay": 2, "userType": 6})", nullptr},
        {R"({"customAgeLower": 1e10})", "AgeRatingTester field \"customAgeLower\" must be a whole number"},
        {R"({"customAgeUpper": 2.5})", "AgeRatingTester field \"customAgeUpper\" must be a whole number"},
        {R"({"customAgeLower": 10, "customStatus": -2147483649})", "\"customStatus\" must be a whole number"},
        {R"({"userType": "Custom"})", "\"userType\" must be a whole number"},
        {R"({"errorType": 4294967296})", "\"errorType\" must be a whole number"},
        {R"({"simulatedDelay": 1e39})", "\"simulatedDelay\" must be a number within the range of a 32-bit float"},
        {R"({"simulateError": 1})", "\"simulateError\" must be true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // The capture is shared by all rows, so an error from an earlier row must not satisfy this
        // one.
        log_.Clear();
        const auto objects = Platform::Engine::SceneManager::LoadSceneFromJson(nlohmann::json::parse(
            std::string(R"({"name": "T", "objects": [{"id": 1, "name": "t", "components": [
                {"type": "AgeRating.Testing.AgeRatingTester", "fields": )") + c.fields + "}]}]}"));
        // Refused fields do not cost the scene its object: the component is still loaded, with its
        // defaults.
        ASSERT_EQ(objects.size(), 1u);
        const AgeRatingTester* loaded = objects[0]->GetComponent<AgeRatingTester>();
        ASSERT_NE(loaded, nullptr);
        if (!c.error) {
            EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
            EXPECT_EQ(loaded->customAgeLower, 10);
            EXPECT_EQ(loaded->customAgeUpper, 12);
            EXPECT_EQ(loaded->simulatedDelay, 2.0f);
            EXPECT_EQ(loaded->userType, AgeRatingTester::SimulatedUserType::Custom);
            continue;
        }
        EXPECT_TRUE(log_.Contains(LogLevel::Error, c.error));
        // The fourth row pairs a valid customAgeLower of 10 with a bad customStatus; finding the
        // default 13 shows that the good value was dropped too.
        EXPECT_EQ(loaded->customAgeLower, 13) << "nothing of a refused set of fields is taken";
        EXPECT_EQ(loaded->customStatus, AgeVerificationStatus::Supervised);
        EXPECT_EQ(loaded->simulatedDelay, 0.5f);
    }
}
