// The sample app folder and package sources fit the code that reads them: the
// launcher's start scene, the build settings, the configuration text, the
// localisation table, the device profile and the reviewer songs.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Apps/Launcher/ProgressRecorder.h"
#include "Apps/Launcher/WindowWidgets.h"
#include "Platform/App/Application.h"
#include "Platform/App/DeviceProfile.h"
#include "Platform/Engine/EngineCore.h"
#include "Platform/Localization/LocalizationManager.h"
#include "Scripts/Base/BuildSettings.h"
#include "Scripts/Base/HotfixWindow.h"
#include "Scripts/Base/ReviewerSongList.h"
#include "Scripts/Base/Tool/BaseTxtTools.h"

namespace LauncherApp {
namespace {

namespace fs = std::filesystem;
using Platform::Localization::LocalizationManager;

const fs::path Samples = fs::path(RUNTIME_SOURCE_DIR) / "Samples";
const fs::path App = Samples / "App";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which the JSON
// parser then rejects with an exception.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The resource root and the localisation table are static state shared by the whole test process,
// so each case sets them up afresh. The cases read the repository's own sample folder, not a copy,
// and so must not write to it.
class SampleAppTest : public testing::Test {
protected:
    void SetUp() override {
        // The root comes first, because the table is loaded from the resources below it. If
        // loading fails, the ASSERT keeps the test body from running.
        Platform::Engine::Resources::SetRoot(App / "Resources");
        LocalizationManager::Reset();
        ASSERT_TRUE(LocalizationManager::LoadTableFromResources());
    }
    // Drops the table and the language a case has chosen, so that neither reaches the next test.
    void TearDown() override { LocalizationManager::Reset(); }
};

TEST_F(SampleAppTest, LocalisationTableHasEveryTermOfTheUpdateChainInChineseAndEnglish) {
    // The file is also parsed directly: HasTerm is asked without a language, so it cannot show
    // that both texts are there.
    const auto table = nlohmann::json::parse(ReadFile(App / "Resources/Localization/Terms.json"));
    const char* terms[] = {"Common/Hotfix/Init",
                           "Common/Hotfix/VersionCheck",
                           "Common/Hotfix/ResourceInit",
                           "Common/Hotfix/ResourceCheck",
                           "Common/Hotfix/Downloading",
                           "Common/Hotfix/Complete",
                           "Common/Hotfix/DownloadFail",
                           "1425",
                           "1426",
                           "1427",
                           "1428",
                           "1429",
                           "1430",
                           "18005"};
    for (const char* term : terms) {
        ASSERT_TRUE(LocalizationManager::HasTerm(term)) << term;
        for (const char* language : {"zh", "en"}) {
            const auto& texts = table["terms"][term];
            // Must stop the test here: the table is const, and reading a missing key from a const
            // JSON object is undefined.
            ASSERT_TRUE(texts.contains(language)) << term << " lacks " << language;
            EXPECT_FALSE(texts[language].get<std::string>().empty()) << term << " " << language;
        }
    }
    // GetTranslation follows the current language, so that is switched first. Both texts must keep
    // the {0} placeholder, or the value meant for it would have nowhere to appear.
    for (const char* language : {"zh", "en"}) {
        LocalizationManager::SetCurrentLanguage(language);
        EXPECT_NE(LocalizationManager::GetTranslation("1428").find("{0}"), std::string::npos) << language;
    }
}

TEST_F(SampleAppTest, BuildSettingsAndConfigurationSelectTheReleaseEnvironment) {
    const auto settings = BuildSettings::Load();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->PlayMode, Platform::Packages::ResourcePlayMode::HostPlayMode);
    EXPECT_EQ(settings->netWorkType, 2);
    // These two ask only that a value was read, not what it holds.
    EXPECT_TRUE(settings->googlePlayURL.has_value());
    EXPECT_TRUE(settings->packagePublicKey.has_value());  // the demo writes its key here

    ASSERT_TRUE(BaseTxtTools::Init());
    EXPECT_EQ(BaseTxtTools::GetAppId(true), 100001);
    EXPECT_FALSE(BaseTxtTools::GetAppSecret(true).value_or("").empty());
    // rfind with position 0 tests for a prefix. A missing address becomes an empty string and
    // fails the comparison instead of throwing. The port is left open.
    EXPECT_EQ(BaseTxtTools::GetAppUrl(true).value_or("").rfind("https://127.0.0.1:", 0), 0u);
    EXPECT_EQ(BaseTxtTools::GetAppBackUpUrl().value_or("").rfind("https://127.0.0.1:", 0), 0u);
}

TEST_F(SampleAppTest, ProfileKeepsTheAppsFoldersInsideTheAppFolder) {
    const auto profile = Platform::App::DeviceProfile::LoadFile(App / "profile.json");
    EXPECT_EQ(profile.platform, Platform::App::RuntimePlatform::Android);
    // Both sides are made canonical, so that symbolic links or ".." in either path do not matter.
    // The weak form also accepts folders that do not exist yet, such as the persistent data folder
    // before a first run.
    EXPECT_EQ(fs::weakly_canonical(profile.resourcesPath), fs::weakly_canonical(App / "Resources"));
    EXPECT_EQ(fs::weakly_canonical(profile.persistentDataPath).string().rfind(fs::weakly_canonical(App).string(), 0),
              0u);
    EXPECT_FALSE(profile.deviceUniqueIdentifier.empty());
}

TEST_F(SampleAppTest, StartSceneGivesTheWindowItsWidgetsAndTheViewCanReadAndPressThem) {
    Platform::Engine::Engine engine;
    Platform::Engine::SceneManager::LoadScene(App / "Scenes/StartScene.json");  // no step: the chain never starts
    std::string missing;
    const auto widgets = WindowWidgets::Find(&missing);
    // On failure the message is what Find wrote into missing.
    ASSERT_TRUE(widgets) << missing;
    EXPECT_FALSE(widgets->Snapshot().dialog);

    auto window = Platform::Engine::FindObjectOfType<HotfixWindow>();
    ASSERT_TRUE(window);
    // The window is driven directly, in place of the update chain, and the values are then read
    // back through the widgets as the launcher's view would.
    window->SetProgress(0.95f, "up", "down");
    window->SetVersionText("V1.0.0");
    // 157286400 bytes / 1048576 = 150, which the description must show as 150.00MB.
    window->ShowDownload(157286400);
    const WindowSnapshot shown = widgets->Snapshot();
    EXPECT_FLOAT_EQ(shown.progress, 0.95f);
    EXPECT_EQ(shown.valueText, "95.00%");
    EXPECT_EQ(shown.upText, "up");
    EXPECT_EQ(shown.downText, "down");
    EXPECT_EQ(shown.versionText, "V1.0.0");
    // Has to be an ASSERT, as the next lines dereference the dialog.
    ASSERT_TRUE(shown.dialog);
    EXPECT_EQ(shown.dialog->buttons, (std::vector<DialogButton>{DialogButton::Download, DialogButton::Cancel}));
    EXPECT_NE(shown.dialog->description.find("150.00MB"), std::string::npos);

    EXPECT_FALSE(widgets->Press(DialogButton::Retry));  // hidden: the press does not reach it
    EXPECT_TRUE(widgets->Press(DialogButton::Cancel));
    // Takes a new snapshot, because shown holds the state from before the press; Cancel must have
    // closed the dialog.
    EXPECT_FALSE(widgets->Snapshot().dialog);
}

TEST_F(SampleAppTest, ProgressRecorderSeesEveryProgressCallOfAFrameInOrder) {
    Platform::Engine::Engine engine;
    Platform::Engine::SceneManager::LoadScene(App / "Scenes/StartScene.json");
    const auto widgets = WindowWidgets::Find();
    ASSERT_TRUE(widgets);
    std::vector<std::string> calls;
    // The callback holds calls by reference, so calls is declared first and outlives the recorder.
    // No engine step follows, so all the progress calls below fall within one frame, and a
    // recorder that looked once a frame would miss the earlier ones.
    ProgressRecorder recorder(*widgets, [&](const WindowSnapshot& state) {
        calls.push_back(state.valueText + " " + state.upText + "|" + state.downText);
    });
    auto window = Platform::Engine::FindObjectOfType<HotfixWindow>();
    ASSERT_TRUE(window);
    window->SetProgress(0.05f, "Init", "");
    window->SetProgress(0.1f, "Check", "");
    window->SetProgress(0.1f, "Check", "");  // a repeat adds nothing
    window->SetProgress(0.1f, "Check", "retry 1/2");
    window->SetProgress(0.3f, "Check", "");
    // Five calls give four entries. The third repeats the second and is dropped, while the fourth
    // has the same 10.00% but a new lower text and is kept, so the comparison covers the texts as
    // well as the number.
    EXPECT_EQ(calls, (std::vector<std::string>{"5.00% Init|", "10.00% Check|", "10.00% Check|retry 1/2",
                                               "30.00% Check|"}));
}

// Uses no fixture, since it needs neither the resource root nor the table. Each location is taken
// relative to the package's source folder, and a folder of that name does not count as a song.
TEST(SamplePackagesTest, HotfixPackageHoldsEveryReviewerSong) {
    for (const std::string& location : ReviewerSongList::Locations())
        EXPECT_TRUE(fs::is_regular_file(Samples / "Packages/HotfixPackage" / location)) << location;
}

}  // namespace
}  // namespace LauncherApp
