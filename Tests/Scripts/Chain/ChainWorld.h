#pragma once
// A whole start of the app for the update chain's tests: a device profile and
// resources folder in a scratch folder, the stand-in game service and CDN on
// loopback, signed packages built with the package tool (the base package built
// in and newer on the CDN, the hotfix package on the CDN), the game module of
// Tests/Support/Modules inside the base package, and the start scene with the
// update window. The test chooses options, calls Start() and steps the engine
// with RunUntil (fixed dt, bounded by frames and wall time).
//
// Everything the window shows is recorded as it happens: every (progress, upper
// text) pair, every lower text and every dialog.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/App/RuntimePlatform.h"
#include "Platform/Engine/EngineCore.h"
#include "Platform/Packages/ResourcePlayMode.h"
#include "Tests/Support/GameService.h"
#include "Tests/Support/ScratchFolder.h"
#include "Tests/Support/StandInCdn.h"
#include "Tests/Support/TestCertificates.h"

namespace Platform::UI {
class Button;
class Text;
class Slider;
}  // namespace Platform::UI
class HotfixWindow;
class HotfixUpdateMgr;

namespace ChainTest {

// Localised texts of the table the world loads (the terms' English texts).
std::string Text(std::string_view term);

struct ProgressStep {
    float value;
    std::string upText;
    // Progress values are single-precision sums (0.1 + 0.02 x n): compare them loosely.
    bool operator==(const ProgressStep& other) const {
        return std::abs(value - other.value) < 1e-5f && upText == other.upText;
    }
};

struct DialogShown {
    std::string title;
    std::vector<std::string> buttons;  // visible ones, in the order Update, Retry, Download, Cancel
};

// One version of a package's asset files: location -> bytes.
using AssetFiles = std::map<std::string, std::string>;

struct ChainOptions {
    Platform::Packages::ResourcePlayMode playMode = Platform::Packages::ResourcePlayMode::HostPlayMode;
    std::string reachability = "lan";  // the device profile's setting
    Platform::App::RuntimePlatform platform = Platform::App::RuntimePlatform::Android;
    std::string appVersion = "1.2.0";
};

class ChainWorld {
public:
    static constexpr const char* BuiltinBaseVersion = "2024-05-01-1000";
    static constexpr const char* CdnBaseVersion = "2024-05-02-1830";
    static constexpr const char* HotfixVersion = "2024-05-03-0900";
    // The base package an app update's first publish (UpdateApp) carries.
    static constexpr const char* UpdatedAppBaseVersion = "2024-06-01-1200";

    explicit ChainWorld(ChainOptions options = {});
    ~ChainWorld();
    ChainWorld(const ChainWorld&) = delete;
    ChainWorld& operator=(const ChainWorld&) = delete;

    const ChainOptions& Options() const { return options_; }
    const std::filesystem::path& Root() const { return root_.Path(); }
    TestSupport::GameService& Service() { return *service_; }
    TestSupport::StandInCdn& Cdn() { return *cdn_; }

    // The asset files of each package version (built from these at Start). The
    // base package holds the support metadata, the game module and the game scene
    // under the platform's code folder ("Android", or "iOS" on iPhone and tvOS).
    AssetFiles& BuiltinBase() { return builtinBase_; }
    AssetFiles& CdnBase() { return cdnBase_; }
    AssetFiles& CdnHotfix() { return cdnHotfix_; }
    // The bundle file name that holds these bytes (bundles are named by content).
    static std::string BundleFileOf(const std::string& bytes);

    // Points the configuration text's API address somewhere else (e.g. a dead port).
    void WriteConfiguration(const std::string& apiUrl);
    // The configuration text points at the stand-in service (the default).
    void WriteConfiguration();

    // The reply the service gives by default (CDN addresses of the stand-in CDN).
    TestSupport::VersionCheckReply DefaultReply() const { return defaultReply_; }

    // Builds and publishes the packages (once), then loads the start scene; the
    // window's first frame runs at the next step.
    void Start();
    // Loads the start scene only: without a step, the window's first frame (and so
    // the chain) never runs. For tests of single stages.
    void LoadWindowOnly() { LoadStartScene(); }
    // Replaces the CDN's base version with a hand-made manifest whose bundles of
    // the given locations claim the given sizes (the file bytes stay real).
    void PublishBaseWithClaimedSizes(const std::map<std::string, std::int64_t>& claimedSizes);
    // Signs this manifest text with the publisher's key and points the CDN's base
    // version at it (the text is not checked: for hostile manifests).
    void PublishBaseManifestText(const std::string& version, const std::string& text);

    // The package folder on disk that serves the device's base package now.
    const std::filesystem::path& BaseCdnFolder() const { return baseCdn_.out; }
    // The app is updated to this version: the device reports it from the next
    // start on, and the CDN's base content is published for it into a fresh
    // folder (numbered from 1 again) as UpdatedAppBaseVersion.
    void UpdateApp(const std::string& version);
    // The whitelist's base folder "<app version>/<platform>Pre", published on its
    // own with this sequence (as a folder published more often would have), and
    // the hotfix package served under "Music/<platform>Pre" too.
    void PublishWhitelistFolders(std::int64_t baseSequence);
    // Whether the service's reply puts the device on the whitelist.
    void SetWhitelisted(bool whitelisted);
    // Publishes the CDN's base content as a new version into the device's base
    // folder, numbered after that folder's latest; returns the version.
    std::string PublishNewerBase();

    // Steps the engine (dt 1/16 s) until done() or the limits; returns done().
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000,
                  std::chrono::seconds wallLimit = std::chrono::seconds(60));
    // Steps a number of frames, whatever happens.
    void RunFrames(int frames);
    bool RunUntilGameScene() { return RunUntil([this] { return GameSceneLoaded(); }); }
    bool RunUntilDialog() { return RunUntil([this] { return DialogVisible(); }); }

    // The app stops: the engine goes with every object, routine and downloader
    // (the servers keep running). Restart starts it again.
    void StopEngine();
    // A restart of the app on the same device: a new engine and fresh singletons
    // and packages over the same persistent folder (the download cache and the
    // save file stay); the CDN and the service keep running.
    void Restart();

    // What the window shows.
    HotfixWindow& Window();
    HotfixUpdateMgr& Manager();
    float ProgressValue();
    std::string UpText();
    std::string DownText();
    std::string VersionLabel();
    bool DialogVisible();
    std::string DialogTitle();
    std::string DialogDescription();
    std::vector<std::string> VisibleButtons();
    void Click(std::string_view button);  // "Update", "Retry", "Download", "Cancel"

    const std::vector<ProgressStep>& Progress() const { return progress_; }
    const std::vector<std::string>& DownTexts() const { return downTexts_; }
    const std::vector<DialogShown>& Dialogs() const { return dialogs_; }

    bool GameSceneLoaded() const;
    Platform::Engine::LogCapture& Log() { return *log_; }
    int CountLog(std::string_view fragment) const;

    // Called once per recorded progress step (e.g. to change the world at a given stage).
    void OnProgress(std::function<void(const ProgressStep&)> hook) { progressHook_ = std::move(hook); }

    // Bundle requests for these asset bytes on the CDN (either host, or one).
    int BundleRequests(const std::string& bytes, std::optional<TestSupport::CdnHost> host = std::nullopt) const;

private:
    // A CDN package folder on disk and the address folders its manifests name.
    struct CdnFolder {
        std::filesystem::path out;
        std::vector<std::string> names;
    };

    void ResetProcessState();
    void PublishBase(const CdnFolder& folder, const std::string& version, std::optional<std::int64_t> sequence);
    void WriteResources();
    void BuildPackages();
    void LoadStartScene();
    void Observe();
    void RecordProgress();
    void RecordDialog();
    Platform::UI::Text& Label(const char* objectName);
    Platform::UI::Button& ButtonNamed(std::string_view name);

    ChainOptions options_;
    TestSupport::ScratchFolder root_{"chain"};  // removed after the members below, servers included
    TestSupport::TestCertificates certificates_;
    std::string secretKey_;
    std::string publicKeyHex_;
    TestSupport::VersionCheckReply defaultReply_;
    std::unique_ptr<TestSupport::GameService> service_;
    std::unique_ptr<TestSupport::StandInCdn> cdn_;
    AssetFiles builtinBase_;
    AssetFiles cdnBase_;
    AssetFiles cdnHotfix_;
    bool packagesBuilt_ = false;
    CdnFolder plainBaseCdn_;
    std::optional<CdnFolder> whitelistBaseCdn_;
    CdnFolder baseCdn_;  // the one the device fetches from now
    int newerBaseCount_ = 0;
    std::unique_ptr<Platform::Engine::LogCapture> log_;
    std::unique_ptr<Platform::Engine::Engine> engine_;
    std::vector<ProgressStep> progress_;
    std::vector<std::string> downTexts_;
    std::vector<DialogShown> dialogs_;
    bool dialogWasVisible_ = false;
    std::function<void(const ProgressStep&)> progressHook_;
};

}  // namespace ChainTest
