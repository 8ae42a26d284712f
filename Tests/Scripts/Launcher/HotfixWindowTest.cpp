#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/App/Application.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/NextFrame.h"
#include "Platform/Engine/SceneManager.h"
#include "Tests/Scripts/Launcher/LauncherHarness.h"

using namespace Platform::Engine;
using Platform::App::Application;

namespace {

using HotfixWindowTest = LauncherTest;

// A component that only runs routines, standing in for the update manager.
class RoutineHost : public Component {};

Routine CountFrames(int& frames) {
    while (true) {
        co_await NextFrame{};
        ++frames;
    }
}

TEST_F(HotfixWindowTest, ProgressShowsValueTextsAndPercentage) {
    const struct {
        float progress;
        char separator;
        const char* percentage;
    } cases[] = {
        {0.05f, '.', "5.00%"}, {0.95f, '.', "95.00%"}, {1.0f, '.', "100.00%"},
        {0.0f, '.', "0.00%"},  {0.123f, '.', "12.30%"}, {0.05f, ',', "5,00%"},
    };
    for (const auto& c : cases) {
        auto profile = Application::Profile();
        profile.decimalSeparator = c.separator;
        Application::SetProfile(profile);
        window->SetProgress(c.progress, "up", "down");
        EXPECT_EQ(widgets.progressValueText->text(), c.percentage) << c.progress;
        EXPECT_FLOAT_EQ(widgets.slider->value(), c.progress);
    }
    EXPECT_EQ(widgets.progressUpText->text(), "up");
    EXPECT_EQ(widgets.progressDownText->text(), "down");

    window->SetVersionText("V1.0.9/R2024");
    EXPECT_EQ(widgets.versionText->text(), "V1.0.9/R2024");
}

TEST_F(HotfixWindowTest, EachDialogShowsItsTextsAndButtons) {
    const struct {
        const char* name;
        void (*show)(HotfixWindow&);
        std::string title;
        std::string description;
        std::vector<std::string> buttons;
    } cases[] = {
        {"retry", [](HotfixWindow& w) { w.ShowRetry(); }, Term("1425"), Term("1426"), {"Retry"}},
        {"upgrade", [](HotfixWindow& w) { w.ShowUpgrade(); }, Term("1429"), Term("1430"), {"Update"}},
        {"system time", [](HotfixWindow& w) { w.ShowClientTimeInvalid(); }, "System Time Error",
         "Your device time appears to be incorrect. Please correct the system date & time in settings, then tap "
         "Retry.",
         {"Retry"}},
        // 150 MiB; "{0}" is the size, the other braces stay as they are.
        {"download", [](HotfixWindow& w) { w.ShowDownload(157'286'400); }, Term("1427"),
         "Download 150.00MB now? {1} {x}", {"Cancel", "Download"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        widgets.dialogNode->SetActive(false);
        c.show(*window);
        EXPECT_TRUE(widgets.DialogShown());
        EXPECT_EQ(widgets.titleText->text(), c.title);
        EXPECT_EQ(widgets.desText->text(), c.description);
        EXPECT_EQ(widgets.ShownButtons(), c.buttons);
    }
}

TEST_F(HotfixWindowTest, DialogStopsOnlyTheWindowsRoutines) {
    auto& host = GameObject::Create("Manager")->AddComponent<RoutineHost>();
    int windowFrames = 0;
    int hostFrames = 0;
    auto windowRoutine = window->StartRoutine(CountFrames(windowFrames));
    auto hostRoutine = host.StartRoutine(CountFrames(hostFrames));
    StepFrames(2);

    window->ShowDownload(1024);  // the download prompt stops nothing
    StepFrames(1);
    EXPECT_TRUE(windowRoutine.IsRunning());

    window->ShowRetry();
    StepFrames(2);
    EXPECT_TRUE(windowRoutine.IsDone());
    EXPECT_EQ(windowFrames, 3);
    EXPECT_TRUE(hostRoutine.IsRunning());
    EXPECT_EQ(hostFrames, 5);
}

TEST_F(HotfixWindowTest, ButtonsAreBoundWhenTheWindowWakes) {
    EXPECT_EQ(widgets.cancelBtn->ListenerCount(), 1);
    window->ShowDownload(10);
    ASSERT_TRUE(widgets.cancelBtn->Click());
    EXPECT_FALSE(widgets.DialogShown());

    HotfixWindowTestAccess::GooglePlayURL(*window) = "https://play.example/store?id=app";
    HotfixWindowTestAccess::AppStoreURL(*window) = "https://apps.example/app";
    Application::ClearOpenedUrls();
    window->ShowUpgrade();
    ASSERT_TRUE(widgets.updateBtn->Click());
    EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{"https://play.example/store?id=app"});

    EXPECT_EQ(widgets.retryBtn->ListenerCount(), 1);
    EXPECT_EQ(widgets.downLoadBtn->ListenerCount(), 1);
}

TEST_F(HotfixWindowTest, WindowSurvivesASceneLoad) {
    SceneManager::LoadSceneFromJson(nlohmann::json::parse(R"({"objects":[{"id":1,"name":"Other"}]})"));
    StepFrames(1);
    EXPECT_TRUE(window);
    EXPECT_TRUE(widgets.slider);
}

TEST_F(HotfixWindowTest, SceneWithoutAWidgetReferenceIsReported) {
    auto scene = StartSceneJson();
    scene["objects"][0]["components"][0]["fields"].erase("retryBtn");
    LogCapture log;
    SceneManager::LoadSceneFromJson(scene);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HotfixWindow needs the widget reference \"retryBtn\""));
}

}  // namespace
