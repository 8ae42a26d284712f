#include "Tests/Scripts/Launcher/LauncherHarness.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/Resources.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Localization/LocalizationManager.h"
#include "Scripts/Base/Tool/BaseTxtTools.h"

using namespace Platform::Engine;
using Platform::App::Application;
using Platform::Localization::LocalizationManager;

ENGINE_REGISTER_COMPONENT(QuietHotfixWindow, "QuietHotfixWindow");

namespace {

constexpr const char* kTerms[] = {
    "Common/Hotfix/Init",     "Common/Hotfix/VersionCheck", "Common/Hotfix/ResourceInit",
    "Common/Hotfix/ResourceCheck", "Common/Hotfix/Downloading", "Common/Hotfix/Complete",
    "Common/Hotfix/DownloadFail", "1425", "1426", "1427", "1429", "1430", "18005",
};

nlohmann::json LocalizationTable() {
    nlohmann::json terms = nlohmann::json::object();
    for (const char* term : kTerms) terms[term] = {{"en", std::string(term) + "!"}};
    terms["1428"] = {{"en", kTerm1428}};
    return {{"languages", {"en"}}, {"terms", terms}};
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::vector<std::string> WindowWidgets::ShownButtons() const {
    std::vector<std::string> shown;
    const std::pair<const char*, const Ref<Platform::UI::Button>*> buttons[] = {
        {"Cancel", &cancelBtn}, {"Retry", &retryBtn}, {"Update", &updateBtn}, {"Download", &downLoadBtn}};
    for (const auto& [name, button] : buttons) {
        if (*button && (*button)->gameObject().ActiveSelf()) shown.emplace_back(name);
    }
    return shown;
}

nlohmann::json StartSceneJson(std::string_view windowType) {
    // The window is the root: its widgets are its children, so they are kept
    // across scene loads with it.
    auto object = [](int id, const char* name, std::optional<int> parent, nlohmann::json components) {
        nlohmann::json o = {{"id", id}, {"name", name}, {"components", std::move(components)}};
        o["parent"] = parent ? nlohmann::json(*parent) : nlohmann::json(nullptr);
        return o;
    };
    auto widget = [](const char* type, int id) { return nlohmann::json::array({{{"type", type}, {"id", id}}}); };
    nlohmann::json fields = {
        {"slider", 102},         {"progressUpText", 103}, {"progressValueText", 104}, {"progressDownText", 105},
        {"titleText", 106},      {"desText", 107},        {"versionText", 108},       {"dialogNode", 9},
        {"updateBtn", 110},      {"retryBtn", 111},       {"downLoadBtn", 112},       {"cancelBtn", 113},
    };
    nlohmann::json objects = nlohmann::json::array({
        object(1, "HotfixWindow", std::nullopt,
               nlohmann::json::array({{{"type", std::string(windowType)}, {"id", 101}, {"fields", fields}}})),
        object(2, "Slider", 1, widget("Slider", 102)),
        object(3, "ProgressUpText", 1, widget("Text", 103)),
        object(4, "ProgressValueText", 1, widget("Text", 104)),
        object(5, "ProgressDownText", 1, widget("Text", 105)),
        object(6, "TitleText", 9, widget("Text", 106)),
        object(7, "DesText", 9, widget("Text", 107)),
        object(8, "VersionText", 1, widget("Text", 108)),
        object(9, "Dialog", 1, nlohmann::json::array()),  // hidden until a dialog opens
        object(10, "UpdateBtn", 9, widget("Button", 110)),
        object(11, "RetryBtn", 9, widget("Button", 111)),
        object(12, "DownloadBtn", 9, widget("Button", 112)),
        object(13, "CancelBtn", 9, widget("Button", 113)),
    });
    objects[8]["active"] = false;
    return {{"name", "StartScene"}, {"objects", objects}};
}

void LauncherTest::SetUp() {
    folder.emplace("launcher-test");
    auto profile = Platform::App::DeviceProfile::Defaults();
    profile.persistentDataPath = folder->Path() / "PersistentData";
    profile.resourcesPath = folder->Path() / "Resources";
    profile.temporaryCachePath = folder->Path() / "Cache";
    profile.streamingAssetsPath = folder->Path() / "StreamingAssets";
    profile.version = kAppVersion;
    profile.deviceUniqueIdentifier = kDeviceId;
    profile.platform = Platform::App::RuntimePlatform::Android;
    profile.decimalSeparator = '.';
    for (const auto& path : {profile.persistentDataPath, profile.resourcesPath, profile.temporaryCachePath})
        std::filesystem::create_directories(path);
    Application::SetProfile(profile);
    Resources::SetRoot(profile.resourcesPath);

    // The configuration facade as at process start: tests of one process must not see each other's environments.
    BaseTxtToolsTestAccess::ResetToProcessStart();
    LocalizationManager::Reset();
    LocalizationManager::LoadTable(LocalizationTable());
    HotfixUpdateMgrTestAccess::ServerTimeOffsetMs() = 0;
    HotfixUpdateMgr::ResetInstance();

    engine.emplace();
    auto objects = SceneManager::LoadSceneFromJson(StartSceneJson());
    window = Ref<HotfixWindow>(objects[0]->GetComponent<HotfixWindow>());
    widgets.slider = objects[1]->GetComponent<Platform::UI::Slider>();
    widgets.progressUpText = objects[2]->GetComponent<Platform::UI::Text>();
    widgets.progressValueText = objects[3]->GetComponent<Platform::UI::Text>();
    widgets.progressDownText = objects[4]->GetComponent<Platform::UI::Text>();
    widgets.titleText = objects[5]->GetComponent<Platform::UI::Text>();
    widgets.desText = objects[6]->GetComponent<Platform::UI::Text>();
    widgets.versionText = objects[7]->GetComponent<Platform::UI::Text>();
    widgets.dialogNode = objects[8];
    widgets.updateBtn = objects[9]->GetComponent<Platform::UI::Button>();
    widgets.retryBtn = objects[10]->GetComponent<Platform::UI::Button>();
    widgets.downLoadBtn = objects[11]->GetComponent<Platform::UI::Button>();
    widgets.cancelBtn = objects[12]->GetComponent<Platform::UI::Button>();
    ASSERT_TRUE(window);

    Manager().Init(window, Platform::Packages::ResourcePlayMode::HostPlayMode);

    // Every SetProgress ends with the percentage; record the whole step then.
    widgets.progressValueText->SetChangeObserver([this] {
        progress.push_back({widgets.slider->value(), widgets.progressUpText->text(),
                            widgets.progressValueText->text(), widgets.progressDownText->text()});
    });
}

void LauncherTest::TearDown() {
    engine.reset();
    HotfixUpdateMgr::ResetInstance();
    LocalizationManager::Reset();
    Application::ResetProfile();
    folder.reset();
}

void LauncherTest::Configure(const std::string& mainUrl, std::optional<std::string> backupUrl,
                             const std::string& appId, const std::string& secret) {
    const auto resources = folder->Path() / "Resources";
    std::string config = "-- loopback services\n";
    config += "ReleaseAppId = " + appId + "\n";
    config += "ReleaseAppSecret = \"" + secret + "\"\n";
    config += "ReleaseAppUrl = \"" + mainUrl + "\"\n";
    config += "PreReleaseAppId = 200002\n";
    config += "PreReleaseAppSecret = \"pre-secret\"\n";
    config += "PreReleaseAppUrl = \"http://127.0.0.1:9/pre\"\n";
    if (backupUrl) config += "ReleaseAppBackUpUrl = \"" + *backupUrl + "\"\n";
    WriteFile(resources / "Res" / "Config" / "Cfg.txt", config);
    WriteFile(resources / "BuildSettings.json",
              nlohmann::json{{"PlayMode", "HostPlayMode"},
                             {"netWorkType", 2},
                             {"googlePlayURL", "https://play.example/store"}}
                  .dump());
    BaseTxtTools::Init();
}

HotfixUpdateMgr& LauncherTest::Manager() {
    auto manager = HotfixUpdateMgr::Instance();
    if (!manager) throw std::logic_error("no update manager");
    return *manager;
}

bool LauncherTest::StepUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine->Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LauncherTest::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
}

void LauncherTest::RunVersionCheck() {
    auto handle = Manager().StartRoutine(HotfixUpdateMgrTestAccess::StartVersionCheck(Manager()));
    ASSERT_TRUE(StepUntil([&] { return handle.IsDone(); })) << "the version check did not end";
}

std::optional<bool> LauncherTest::RunAttempt(const std::string& apiUrl) {
    std::optional<bool> reported;
    auto handle = Manager().StartRoutine(HotfixUpdateMgrTestAccess::DoVersionCheckRequest(
        Manager(), apiUrl, [&reported](bool applied) { reported = applied; }));
    EXPECT_TRUE(StepUntil([&] { return handle.IsDone(); })) << "the attempt did not end";
    return reported;
}
