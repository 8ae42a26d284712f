#pragma once
// A small world for the launcher's tests: a temporary app folder (save file,
// resources with build settings, configuration text), a device profile, the
// localisation table, an engine with the start scene's update window, and the
// update manager wired to it. The window's first frame (which would start the
// whole chain) is left out, so each test runs exactly the stage it looks at.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/HotfixWindow.h"
#include "Tests/Scripts/Base/Tool/BaseTxtToolsTestAccess.h"
#include "Tests/Support/ScratchFolder.h"

// Reaches the manager's private members for the tests.
struct HotfixUpdateMgrTestAccess {
    static Platform::Engine::Routine StartVersionCheck(HotfixUpdateMgr& m) { return m.StartVersionCheck(); }
    static Platform::Engine::Routine DoVersionCheckRequest(HotfixUpdateMgr& m, std::string apiUrl,
                                                           std::function<void(bool)> onComplete) {
        return m.DoVersionCheckRequest(std::move(apiUrl), std::move(onComplete));
    }
    static void ApplyVersionCheckReply(HotfixUpdateMgr& m, const std::string& body) {
        m.ApplyVersionCheckReply(body);
    }
    static bool TryExtractCode(std::optional<std::string_view> body, std::int32_t& code) {
        return HotfixUpdateMgr::TryExtractCode(body, code);
    }
    static std::int32_t IntSign(std::string_view raw) { return HotfixUpdateMgr::IntSign(raw); }

    static std::string& CdnAddress(HotfixUpdateMgr& m) { return m.cdnAddress; }
    static std::string& CdnBackupAddress(HotfixUpdateMgr& m) { return m.cdnBackupAddress; }
    static bool& IsAuditor(HotfixUpdateMgr& m) { return m.isAuditor; }
    static bool& IsWhiteList(HotfixUpdateMgr& m) { return m.isWhiteList; }
    static bool& ClientTimeInvalid(HotfixUpdateMgr& m) { return m._clientTimeInvalid; }
    static bool IsUsingBackUpUrl(const HotfixUpdateMgr& m) { return m._isUsingBackUpUrl; }
    static std::int64_t& ServerTimeOffsetMs() { return HotfixUpdateMgr::s_serverTimeOffsetMs; }
};

struct HotfixWindowTestAccess {
    static std::optional<std::string>& GooglePlayURL(HotfixWindow& w) { return w.googlePlayURL; }
    static std::optional<std::string>& AppStoreURL(HotfixWindow& w) { return w.appStoreURL; }
};

// The update window without its first frame.
class QuietHotfixWindow : public HotfixWindow {
    void Start() override {}
};

// One SetProgress as the window showed it.
struct ProgressStep {
    float value = 0.0f;
    std::string upText;
    std::string percentage;
    std::string downText;
};

struct WindowWidgets {
    Platform::Engine::Ref<Platform::UI::Slider> slider;
    Platform::Engine::Ref<Platform::UI::Text> progressUpText, progressValueText, progressDownText;
    Platform::Engine::Ref<Platform::UI::Text> titleText, desText, versionText;
    Platform::Engine::Ref<Platform::Engine::GameObject> dialogNode;
    Platform::Engine::Ref<Platform::UI::Button> updateBtn, retryBtn, downLoadBtn, cancelBtn;

    bool DialogShown() const { return dialogNode && dialogNode->ActiveSelf(); }
    // "Cancel", "Retry", "Update", "Download" for the buttons shown, in that order.
    std::vector<std::string> ShownButtons() const;
};

// The start scene's JSON: the window (of `windowType`) and its twelve widgets.
nlohmann::json StartSceneJson(std::string_view windowType = "QuietHotfixWindow");

// Texts of the localisation table the tests load: every term maps to "<term>!"
// except those given here.
inline constexpr const char* kTerm1428 = "Download {0} now? {1} {x}";

class LauncherTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 16.0f;  // an exact binary fraction
    static constexpr const char* kAppVersion = "1.0.9";
    static constexpr const char* kDeviceId = "device-42";
    static constexpr const char* kAppId = "100001";
    static constexpr const char* kSecret = "s3cr3t-never-shown";

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the configuration text and build settings for the release environment
    // (netWorkType 2) with these API addresses, then reads them (BaseTxtTools::Init).
    void Configure(const std::string& mainUrl, std::optional<std::string> backupUrl,
                   const std::string& appId = kAppId, const std::string& secret = kSecret);

    HotfixUpdateMgr& Manager();

    // Steps the engine (fixed dt) until done() holds; real I/O may need wall time,
    // so each step also yields a millisecond. False when the limit passed.
    bool StepUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30));
    void StepFrames(int frames);

    // Runs StartVersionCheck on the manager to its end.
    void RunVersionCheck();
    // Runs one attempt on the manager; the flag it reported, or none.
    std::optional<bool> RunAttempt(const std::string& apiUrl);

    // Text of the term as the loaded table gives it.
    static std::string Term(std::string_view term) { return std::string(term) + "!"; }

    std::optional<TestSupport::ScratchFolder> folder;
    std::optional<Platform::Engine::Engine> engine;
    Platform::Engine::Ref<HotfixWindow> window;
    WindowWidgets widgets;
    std::vector<ProgressStep> progress;
};
