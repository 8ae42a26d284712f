#include "Tests/Scripts/Chain/ChainWorld.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/App/DeviceProfile.h"
#include "Platform/CodeLoad/CodeLoader.h"
#include "Platform/CodeLoad/MetadataImage.h"
#include "Platform/Engine/MainThreadQueue.h"
#include "Platform/Localization/LocalizationManager.h"
#include "Platform/Net/HttpTransfer.h"
#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/EditorSimulateBuild.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/PackageManager.h"
#include "Platform/Packages/PackageManifest.h"
#include "Platform/Packages/Sha256.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Scripts/Base/HotfixCodeMgr.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/HotfixWindow.h"
#include "Scripts/Base/ReviewerSongList.h"
#include "Scripts/Base/SupportModuleList.h"
#include "Scripts/Base/Tool/NetworkMonitor.h"
#include "Tests/Scripts/Chain/ChainTestAccess.h"

namespace fs = std::filesystem;
using namespace Platform::Engine;
using Platform::App::Application;
using Platform::Packages::ResourcePlayMode;

namespace ChainTest {
namespace {

// One table serves both sides: ResetProcessState() loads it into the localization and Text() looks
// up expected values in it. The transparent comparator allows a lookup by string_view without
// building a string.
const std::map<std::string, std::string, std::less<>>& Texts() {
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"Common/Hotfix/Init", "Initialising"},
        {"Common/Hotfix/VersionCheck", "Checking the version"},
        {"Common/Hotfix/ResourceInit", "Preparing resources"},
        {"Common/Hotfix/ResourceCheck", "Checking resources"},
        {"Common/Hotfix/Downloading", "Downloading"},
        {"Common/Hotfix/DownloadFail", "Download failed"},
        {"Common/Hotfix/Complete", "Ready"},
        {"18005", "Song download failed"},
        {"1425", "Network problem"},
        {"Common/Hotfix/StorageFail", "Not enough storage"},
        {"Common/Hotfix/StorageFailTip", "Free some space."},
        {"1426", "Please try again."},
        {"1427", "Large download"},
        {"1428", "Download {0} now?"},
        {"1429", "New version"},
        {"1430", "Please update the app."},
    };
    return texts;
}

// Creates the missing parent folders, so callers can pass nested asset locations as they are, and
// replaces any earlier content.
void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Throws when the file cannot be opened, so a missing input is not mistaken for an empty one.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Names the platform part of the package folders. It differs from CodeFolder() for tvOS, which
// gets an empty name here, so the two functions are not interchangeable.
std::string PlatformFolder(Platform::App::RuntimePlatform platform) {
    switch (platform) {
        case Platform::App::RuntimePlatform::Android: return "Android";
        case Platform::App::RuntimePlatform::IPhonePlayer: return "iOS";
        default: return "";
    }
}

// The folder of the game code's assets: "iOS" on iPhone and tvOS devices, else "Android".
std::string CodeFolder(Platform::App::RuntimePlatform platform) {
    using Platform::App::RuntimePlatform;
    return platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::tvOS ? "iOS" : "Android";
}

std::string HostOf(const std::string& baseUrl) {  // "https://127.0.0.1:123" -> "127.0.0.1:123"
    // Adding 3 skips the separator itself. The input must carry a scheme; the port stays in the
    // result.
    return baseUrl.substr(baseUrl.find("://") + 3);
}

// Empties the folder first, so a file from an earlier set of assets cannot slip into the package.
void WritePackageSource(const fs::path& root, const AssetFiles& files) {
    fs::remove_all(root);
    for (const auto& [location, bytes] : files) WriteFile(root / location, bytes);
}

// The window's fields refer to other entries by id: 201 to 207 and 301 to 304 are components,
// while dialogNode 20 is the Dialog object itself. The object names matter as well, because
// Label(), ButtonNamed() and the other lookups search by them. Dialog starts inactive, with its
// labels and buttons as direct children.
const nlohmann::json& StartScene() {
    static const nlohmann::json scene = nlohmann::json::parse(R"({
      "name": "StartScene",
      "objects": [
        {"id": 1, "name": "Window", "components": [{"type": "HotfixWindow", "id": 100, "fields": {
          "slider": 201, "progressUpText": 202, "progressValueText": 203, "progressDownText": 204,
          "titleText": 205, "desText": 206, "versionText": 207, "dialogNode": 20,
          "updateBtn": 301, "retryBtn": 302, "downLoadBtn": 303, "cancelBtn": 304}}]},
        {"id": 2, "name": "ProgressSlider", "parent": 1, "components": [{"type": "Slider", "id": 201}]},
        {"id": 3, "name": "ProgressUpText", "parent": 1, "components": [{"type": "Text", "id": 202}]},
        {"id": 4, "name": "ProgressValueText", "parent": 1, "components": [{"type": "Text", "id": 203}]},
        {"id": 5, "name": "ProgressDownText", "parent": 1, "components": [{"type": "Text", "id": 204}]},
        {"id": 7, "name": "VersionText", "parent": 1, "components": [{"type": "Text", "id": 207}]},
        {"id": 20, "name": "Dialog", "parent": 1, "active": false, "components": []},
        {"id": 6, "name": "TitleText", "parent": 20, "components": [{"type": "Text", "id": 205}]},
        {"id": 8, "name": "DesText", "parent": 20, "components": [{"type": "Text", "id": 206}]},
        {"id": 31, "name": "UpdateBtn", "parent": 20, "components": [{"type": "Button", "id": 301}]},
        {"id": 32, "name": "RetryBtn", "parent": 20, "components": [{"type": "Button", "id": 302}]},
        {"id": 33, "name": "DownloadBtn", "parent": 20, "components": [{"type": "Button", "id": 303}]},
        {"id": 34, "name": "CancelBtn", "parent": 20, "components": [{"type": "Button", "id": 304}]}
      ]})");
    return scene;
}

// Maps the short names used by tests to scene objects. The order here is also the order in which
// VisibleButtons() lists them.
constexpr std::pair<const char*, const char*> ButtonObjects[] = {
    {"Update", "UpdateBtn"}, {"Retry", "RetryBtn"}, {"Download", "DownloadBtn"}, {"Cancel", "CancelBtn"}};

}  // namespace

// An unknown term comes back unchanged, so a lookup never fails but shows the bare term.
std::string Text(std::string_view term) {
    const auto it = Texts().find(term);
    return it == Texts().end() ? std::string(term) : it->second;
}

// Bundle files are named by the SHA-256 of their content, so a test can work out the file name
// from the bytes alone.
std::string ChainWorld::BundleFileOf(const std::string& bytes) {
    return Platform::Packages::Sha256::Hex(bytes) + ".bundle";
}

// The order matters: certificates come before the HTTPS servers, the CDN before the service that
// announces its address, and the profile before anything that asks for the resources path.
// Packages are not built here, so a test can still change things before Start().
ChainWorld::ChainWorld(ChainOptions options) : options_(std::move(options)) {
    certificates_ = TestSupport::TestCertificates::Create(root_ / "certs");
    // Makes transfers accept the certificates generated for this world; the destructor takes the
    // setting back.
    Platform::Net::HttpTransfer::SetCaBundle(certificates_.caFile.string());
    const auto keys = Platform::Packages::Build::PackageKeys::Generate();
    // The secret key signs each package built below, and its public half goes into the build
    // settings for the game to check against.
    secretKey_ = keys.secretKey;
    publicKeyHex_ = keys.PublicKeyHex();

    Platform::App::DeviceProfile profile;
    profile.persistentDataPath = root_ / "persistent";
    profile.streamingAssetsPath = root_ / "streaming";
    profile.temporaryCachePath = root_ / "temp";
    profile.resourcesPath = root_ / "resources";
    profile.version = options_.appVersion;
    profile.platform = options_.platform;
    profile.deviceUniqueIdentifier = "chain-device-0001";
    profile.ApplyOverride("reachability", options_.reachability);
    for (const auto& folder : {profile.persistentDataPath, profile.streamingAssetsPath, profile.temporaryCachePath,
                               profile.resourcesPath})
        fs::create_directories(folder);
    // WriteResources() takes its target from this profile, so the profile has to be installed
    // first.
    Application::SetProfile(profile);
    Resources::SetRoot(profile.resourcesPath);

    cdn_ = std::make_unique<TestSupport::StandInCdn>(certificates_);
    TestSupport::GameServiceOptions serviceOptions;
    serviceOptions.deviceId = profile.deviceUniqueIdentifier;
    // The reply carries a host and port without a scheme, hence HostOf().
    serviceOptions.reply.cdnAddress = HostOf(cdn_->BaseUrl(TestSupport::CdnHost::Main));
    serviceOptions.reply.cdnBackupAddress = HostOf(cdn_->BaseUrl(TestSupport::CdnHost::Backup));
    serviceOptions.reply.whitelist = false;
    serviceOptions.reply.forceVersion = options_.appVersion;
    // Kept so that SetWhitelisted() can go back to this reply with just one flag changed.
    defaultReply_ = serviceOptions.reply;
    service_ = std::make_unique<TestSupport::GameService>(serviceOptions);

    // The base package: support metadata, the game module and the game scene.
    const std::string platform = CodeFolder(options_.platform);
    // One image for each listed support module, with a short text in place of real metadata,
    // stored at the location for this platform's code folder.
    for (std::string_view name : SupportModuleList::Names) {
        const std::string text = "metadata of " + std::string(name);
        const Platform::CodeLoad::MetadataImage image{std::string(name), 1, {text.begin(), text.end()}};
        const auto bytes = image.Encode();
        builtinBase_["Assets/Res/HotfixCodeData/AOT/" + platform + "/" + std::string(name) + ".bytes"] =
            std::string(bytes.begin(), bytes.end());
    }
    // Real module bytes, read from the file named by the build, take the place of the game code.
    builtinBase_["Assets/Res/HotfixCodeData/Hotfix/" + platform + "/GameLogic.dll.bytes"] =
        ReadFile(TEST_MODULE_SAMPLECOMPONENTS);
    builtinBase_["Assets/Scenes/AppScene.scene"] = nlohmann::json::parse(R"({"name": "AppScene", "objects": [
        {"id": 1, "name": "GameRoot", "components": [
          {"type": "SampleGame.GameEntry", "fields": {"greeting": "the game"}}]}]})")
                                                      .dump();
    builtinBase_["Assets/Res/Data/Common.bin"] = "common data, version 1";
    // Starts as an exact copy, so after the next two lines the CDN package differs in one changed
    // file and one new file of 65,536 bytes. The remaining assets keep their bytes and therefore
    // their hashes.
    cdnBase_ = builtinBase_;
    cdnBase_["Assets/Res/Data/Common.bin"] = "common data, version 2 (changed on the CDN)";
    cdnBase_["Assets/Res/Data/Extra.bin"] = std::string(64 * 1024, 'x');  // new on the CDN

    int songNumber = 0;
    for (const std::string& location : ReviewerSongList::Locations()) {
        // Numbered from 1, so each song has different bytes and its own bundle name, and requests
        // for one song can be counted apart from the others.
        cdnHotfix_[location] = "song bytes #" + std::to_string(++songNumber);
    }
    cdnHotfix_["Assets/Res/Audio/HotfixMusic/Music/NotForReviewers_100.ogg"] = "a song no reviewer needs";

    // Capturing starts before the reset, so messages logged while the state is cleared are caught
    // too.
    log_ = std::make_unique<LogCapture>();
    ResetProcessState();
    // Needs the service's address and the public key, both available by now.
    WriteResources();
    engine_ = std::make_unique<Engine>();
}

ChainWorld::~ChainWorld() {
    // The engine goes first, so no game object is still running when the packages and servers
    // below it disappear.
    engine_.reset();
    Platform::Packages::PackageManager::Reset();
    cdn_->Stop();
    service_->Stop();
    // Let transfers still in flight end (their servers are gone) before the next world.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Platform::Net::HttpTransfer::ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        // With the engine gone, nothing else empties this queue while the last transfers finish.
        MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Runs what was queued between the last pass of the loop and the moment the count reached
    // zero.
    MainThreadQueue::Drain();
    // The certificate file lies in this world's folder, so the path must not outlive it.
    Platform::Net::HttpTransfer::SetCaBundle(std::nullopt);
    Platform::Localization::LocalizationManager::Reset();
    Platform::Packages::EditorSimulateBuild::ClearSources();
    log_.reset();
    Application::ResetProfile();
}

// Returns static state to what a newly started process would have: singletons, clock offset,
// package manager, loaded metadata and texts. Called by the constructor and by Restart(), both
// times while no engine exists.
void ChainWorld::ResetProcessState() {
    HotfixUpdateMgr::ResetInstance();
    HotfixCodeMgr::ResetInstance();
    NetworkMonitor::ResetInstance();
    HotfixUpdateMgrTestAccess::ResetClockOffset();
    Platform::Packages::PackageManager::Reset();
    Platform::Packages::EditorSimulateBuild::ClearSources();
    Platform::CodeLoad::CodeLoader::ResetMetadataForTests();
    Platform::Localization::LocalizationManager::Reset();
    nlohmann::json table = {{"languages", {"en"}}, {"terms", nlohmann::json::object()}};
    // The inner braces make a JSON object out of the pair, so each term maps its language code to
    // a text, such as en to Initialising.
    for (const auto& [term, text] : Texts()) table["terms"][term] = {{"en", text}};
    Platform::Localization::LocalizationManager::LoadTable(table);
}

void ChainWorld::WriteResources() {
    nlohmann::json settings = {
        {"PlayMode", static_cast<int>(options_.playMode)},
        {"netWorkType", 0},
        {"appStoreURL", "https://apps.example.invalid/app"},
        {"googlePlayURL", "https://play.example.invalid/app"},
        {"packagePublicKey", publicKeyHex_},
    };
    // Must hold the public half of the key the packages are signed with; otherwise their
    // signatures would not match.
    WriteFile(Application::resourcesPath() / "BuildSettings.json", settings.dump(2));
    WriteConfiguration();
}

void ChainWorld::WriteConfiguration() { WriteConfiguration(service_->ApiBaseUrl()); }

// Taking the address as a parameter lets a test point the game at something other than the running
// service. The file is rewritten as a whole on each call.
void ChainWorld::WriteConfiguration(const std::string& apiUrl) {
    WriteFile(Application::resourcesPath() / "Res/Config/Cfg.txt",
              "-- the loopback environment\n"
              "DebugAppId = 100001\n"
              "DebugAppSecret = \"loopback-secret\"\n"
              "DebugAppUrl = \"" + apiUrl + "\"\n");
}

void ChainWorld::BuildPackages() {
    // Start() and the publishing methods all call this, so the first one does the work and the
    // rest find it done.
    if (packagesBuilt_) return;
    packagesBuilt_ = true;
    using Platform::Packages::Build::PackageBuilder;
    const fs::path sources = root_ / "sources";
    WritePackageSource(sources / "base-builtin", builtinBase_);
    WritePackageSource(sources / "base-cdn", cdnBase_);
    WritePackageSource(sources / "hotfix", cdnHotfix_);

    const std::string folder = PlatformFolder(options_.platform);
    const std::string baseFolder = options_.appVersion + "/" + folder;
    // With app version 1.2.0 on Android the names are 1.2.0/Android and 1.2.0/AndroidPre. Both go
    // into the package, so the same build is valid under the plain folder and the whitelist one.
    const std::vector<std::string> baseFolders = {baseFolder, baseFolder + "Pre"};
    const std::vector<std::string> hotfixFolders = {"Music/" + folder, "Music/" + folder + "Pre"};
    const fs::path builtin = Application::streamingAssetsPath() / "Packages";
    PackageBuilder::Build(
        {"BasePackage", BuiltinBaseVersion, sources / "base-builtin", builtin / "BasePackage", secretKey_, baseFolders});
    // Offline and simulated starts need the hotfix package on the device too.
    PackageBuilder::Build(
        {"HotfixPackage", HotfixVersion, sources / "hotfix", builtin / "HotfixPackage", secretKey_, hotfixFolders});
    // Published after the built-in one, as a real update would be.
    plainBaseCdn_ = {root_ / "cdn/base", baseFolders};
    // Names the folder that PublishNewerBase() writes to; SetWhitelisted() and UpdateApp()
    // redirect it.
    baseCdn_ = plainBaseCdn_;
    PublishBase(plainBaseCdn_, CdnBaseVersion, 2);
    PackageBuilder::Build(
        {"HotfixPackage", HotfixVersion, sources / "hotfix", root_ / "cdn/hotfix", secretKey_, hotfixFolders});

    // Ties the URL path to the output folder. The path matches the plain folder name given to the
    // build above; the Pre paths stay unmounted until PublishWhitelistFolders().
    cdn_->Mount("/" + options_.appVersion + "/" + folder, root_ / "cdn/base");
    cdn_->Mount("/Music/" + folder, root_ / "cdn/hotfix");
    // Simulated packages are registered with the plain source folders, not with the built output.
    Platform::Packages::EditorSimulateBuild::RegisterSource("BasePackage", sources / "base-builtin");
    Platform::Packages::EditorSimulateBuild::RegisterSource("HotfixPackage", sources / "hotfix");
}

// Builds from the CDN sources each time, so releases made here differ in version and sequence but
// not in assets. Those sources must already be written. Without a sequence the choice is left to
// the builder.
void ChainWorld::PublishBase(const CdnFolder& folder, const std::string& version,
                             std::optional<std::int64_t> sequence) {
    Platform::Packages::Build::PackageBuilder::Build(
        {"BasePackage", version, root_ / "sources/base-cdn", folder.out, secretKey_, folder.names, sequence});
}

void ChainWorld::UpdateApp(const std::string& version) {
    // Must run before the version changes: the paths are made from options_.appVersion, and the
    // packages of the old app have to be built under its own version.
    BuildPackages();
    auto profile = Application::Profile();
    profile.version = version;
    Application::SetProfile(profile);
    options_.appVersion = version;
    const std::string folder = PlatformFolder(options_.platform);
    // A separate output folder for each app version, so the old release stays available at its old
    // address.
    plainBaseCdn_ = {root_ / ("cdn/base-" + version), {version + "/" + folder, version + "/" + folder + "Pre"}};
    baseCdn_ = plainBaseCdn_;
    PublishBase(plainBaseCdn_, UpdatedAppBaseVersion, std::nullopt);
    cdn_->Mount("/" + version + "/" + folder, plainBaseCdn_.out);
}

// Publishes the same version a second time in a folder of its own, with a sequence chosen by the
// caller. It lists just the Pre name, unlike the plain package, which lists both.
void ChainWorld::PublishWhitelistFolders(std::int64_t baseSequence) {
    BuildPackages();
    const std::string folder = PlatformFolder(options_.platform) + "Pre";
    whitelistBaseCdn_ = CdnFolder{root_ / "cdn/base-pre", {options_.appVersion + "/" + folder}};
    PublishBase(*whitelistBaseCdn_, CdnBaseVersion, baseSequence);
    cdn_->Mount("/" + options_.appVersion + "/" + folder, whitelistBaseCdn_->out);
    // The song package is shared with the plain path; its folder list already includes the Pre
    // name.
    cdn_->Mount("/Music/" + folder, root_ / "cdn/hotfix");
}

void ChainWorld::SetWhitelisted(bool whitelisted) {
    // Whitelisted devices would be sent to folders that do not exist yet, so the test is stopped
    // here with a clear message.
    if (whitelisted && !whitelistBaseCdn_) throw std::logic_error("no whitelist folders published");
    auto reply = defaultReply_;
    reply.whitelist = whitelisted;
    service_->SetReply(reply);
    // Later releases from PublishNewerBase() then land where the device will actually look.
    baseCdn_ = whitelisted ? *whitelistBaseCdn_ : plainBaseCdn_;
}

std::string ChainWorld::PublishNewerBase() {
    BuildPackages();
    // Gives suffixes -r1, -r2 and so on. The counter belongs to the world and is never reset, so
    // no version name repeats.
    const std::string version = std::string(CdnBaseVersion) + "-r" + std::to_string(++newerBaseCount_);
    PublishBase(baseCdn_, version, std::nullopt);
    return version;
}

// Publishes a manifest whose bundle sizes are set by the test while the bundle files stay as
// built. Large downloads can thus be announced without producing the data.
void ChainWorld::PublishBaseWithClaimedSizes(const std::map<std::string, std::int64_t>& claimedSizes) {
    using Platform::Packages::PackageManifest;
    BuildPackages();
    const fs::path folder = root_ / "cdn/base";
    const auto built = PackageManifest::Parse(
        ReadFile(folder / Platform::Packages::PackageFileNames::ManifestFile("BasePackage", CdnBaseVersion)));
    std::vector<Platform::Packages::BundleInfo> bundles = built.Bundles();
    // For each location the bundles are searched in turn. The flag is still false when a bundle is
    // entered, so the first one that sets it is the one holding the asset.
    for (const auto& [location, size] : claimedSizes) {
        bool found = false;
        for (auto& bundle : bundles) {
            for (const auto& asset : bundle.assets) found = found || asset == location;
            if (found) {
                bundle.size = size;
                break;
            }
        }
        if (!found) throw std::invalid_argument("no bundle holds " + location);
    }
    const std::string version = std::string(CdnBaseVersion) + "-claimed";
    // The copied manifest was built with sequence 2, so this one gets 3 and ranks after it.
    const PackageManifest claimed("BasePackage", version, built.Sequence() + 1, built.Folders(), bundles);
    Platform::Packages::Build::PackageBuilder::PublishManifestText("BasePackage", version, claimed.ToJsonText(),
                                                                   secretKey_, folder);
}

// The text is taken as it is, with no parsing, and published with the world's own key, so
// malformed content can be served too.
void ChainWorld::PublishBaseManifestText(const std::string& version, const std::string& text) {
    BuildPackages();
    Platform::Packages::Build::PackageBuilder::PublishManifestText("BasePackage", version, text, secretKey_,
                                                                   root_ / "cdn/base");
}

void ChainWorld::Start() {
    BuildPackages();
    LoadStartScene();
}

// The observers attach to labels of the scene, so the scene has to be loaded first.
void ChainWorld::LoadStartScene() {
    SceneManager::LoadSceneFromJson(StartScene());
    Observe();
}

// Leaves files, servers and recordings untouched. Stepping needs an engine again, so Restart()
// must come before the next frames.
void ChainWorld::StopEngine() { engine_.reset(); }

// Acts as a new process on the same device: memory, recordings and log start empty, while disk
// contents and servers carry over. A progress hook stays installed.
void ChainWorld::Restart() {
    engine_.reset();
    log_.reset();  // first: a capture puts back the sink it found when it ends
    log_ = std::make_unique<LogCapture>();
    ResetProcessState();
    // Cleared before the scene loads, because loading attaches the observers that fill these lists
    // again.
    progress_.clear();
    downTexts_.clear();
    dialogs_.clear();
    dialogWasVisible_ = false;
    engine_ = std::make_unique<Engine>();
    LoadStartScene();
}

// Either progress label can change first, so both lead to the same recorder. The observers capture
// this world and last as long as the labels do.
void ChainWorld::Observe() {
    Label("ProgressUpText").SetChangeObserver([this] { RecordProgress(); });
    Label("ProgressValueText").SetChangeObserver([this] { RecordProgress(); });
    Label("ProgressDownText").SetChangeObserver([this] { downTexts_.push_back(DownText()); });
}

void ChainWorld::RecordProgress() {
    ProgressStep step{ProgressValue(), UpText()};
    // One update may change both labels and arrive here twice; the second call finds the same
    // value and text and adds nothing.
    if (!progress_.empty() && progress_.back() == step) return;
    progress_.push_back(step);
    // Runs inside the label's change notification, after the step is stored, so a hook can act at
    // an exact point of the progress.
    if (progressHook_) progressHook_(progress_.back());
}

void ChainWorld::RecordDialog() {
    const bool visible = DialogVisible();
    // Records a dialog when it appears or when its title changes while it stays open. It is
    // sampled once per frame, so one that opens and closes within a single step is not seen.
    if (visible && (!dialogWasVisible_ || dialogs_.empty() || dialogs_.back().title != DialogTitle())) {
        dialogs_.push_back({DialogTitle(), VisibleButtons()});
    }
    dialogWasVisible_ = visible;
}

// Ends on success, after the frame limit or after the wall time, whichever comes first. The
// condition is tested before the first step, so no frame runs if it already holds. It is evaluated
// more than once per frame and should therefore have no side effects.
bool ChainWorld::RunUntil(const std::function<bool()>& done, int maxFrames, std::chrono::seconds wallLimit) {
    const auto deadline = std::chrono::steady_clock::now() + wallLimit;
    for (int frame = 0; frame < maxFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
        if (done()) return true;
        engine_->Step(1.0f / 16);
        RecordDialog();
        // The chain waits on real transfers here: give them a moment of wall time.
        if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // A last look, so a condition met by the final frame still counts.
    return done();
}

// Does not pause between frames: 32 frames pass as two seconds of engine time but give real
// transfers hardly any wall time.
void ChainWorld::RunFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine_->Step(1.0f / 16);
        RecordDialog();
    }
}

// Works for labels inside and outside the dialog, shown or hidden. The start scene must be loaded,
// and the object found must carry a Text component.
Platform::UI::Text& ChainWorld::Label(const char* objectName) {
    const auto object = GameObject::Find(objectName);
    if (!object) {
        // Inside the hidden dialog: searches skip inactive objects, so go through the window.
        for (GameObject* child : GameObject::Find("Window")->Children()) {
            for (GameObject* grandChild : child->Children()) {
                if (grandChild->Name() == objectName) return *grandChild->GetComponent<Platform::UI::Text>();
            }
        }
        throw std::runtime_error(std::string("no label ") + objectName);
    }
    return *object->GetComponent<Platform::UI::Text>();
}

// Walks from Window through Dialog to its children instead of searching by name, so a button is
// found even while the dialog is inactive. Retry, for example, leads to RetryBtn.
Platform::UI::Button& ChainWorld::ButtonNamed(std::string_view name) {
    for (const auto& [button, objectName] : ButtonObjects) {
        if (name != button) continue;
        for (GameObject* child : GameObject::Find("Window")->Children()) {
            if (child->Name() != "Dialog") continue;
            for (GameObject* grandChild : child->Children()) {
                if (grandChild->Name() == objectName) return *grandChild->GetComponent<Platform::UI::Button>();
            }
        }
    }
    throw std::runtime_error("no button " + std::string(name));
}

HotfixWindow& ChainWorld::Window() { return *GameObject::Find("Window")->GetComponent<HotfixWindow>(); }

HotfixUpdateMgr& ChainWorld::Manager() {
    const auto manager = HotfixUpdateMgr::Instance();
    // Turns a missing manager into a readable failure instead of a null dereference.
    if (!manager) throw std::runtime_error("no update manager");
    return *manager;
}

float ChainWorld::ProgressValue() {
    return GameObject::Find("ProgressSlider")->GetComponent<Platform::UI::Slider>()->value();
}
std::string ChainWorld::UpText() { return Label("ProgressUpText").text(); }
std::string ChainWorld::DownText() { return Label("ProgressDownText").text(); }
std::string ChainWorld::VersionLabel() { return Label("VersionText").text(); }

bool ChainWorld::DialogVisible() {
    for (GameObject* child : GameObject::Find("Window")->Children()) {
        if (child->Name() == "Dialog") return child->ActiveSelf();
    }
    return false;
}

std::string ChainWorld::DialogTitle() { return Label("TitleText").text(); }
std::string ChainWorld::DialogDescription() { return Label("DesText").text(); }

// Looks at each button's own flag and not at the dialog's, so the answer describes what the player
// sees just while DialogVisible() holds.
std::vector<std::string> ChainWorld::VisibleButtons() {
    std::vector<std::string> visible;
    for (const auto& [button, objectName] : ButtonObjects) {
        if (ButtonNamed(button).gameObject().ActiveSelf()) visible.emplace_back(button);
    }
    return visible;
}

void ChainWorld::Click(std::string_view button) {
    // A press the button refuses ends the test at once; otherwise the test would wait for a
    // reaction that cannot come.
    if (!ButtonNamed(button).Click()) throw std::runtime_error("the button " + std::string(button) + " is not pressable");
}

bool ChainWorld::GameSceneLoaded() const {
    // Judged by the log line, so this depends on its exact wording and turns false again after
    // Restart() replaces the capture.
    return log_->Contains(LogLevel::Info, "场景加载成功：Assets/Scenes/AppScene.scene");
}

// Counts matching entries at every level; an entry that contains the fragment twice still counts
// once.
int ChainWorld::CountLog(std::string_view fragment) const {
    int count = 0;
    for (const auto& entry : log_->Entries()) {
        if (entry.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

int ChainWorld::BundleRequests(const std::string& bytes, std::optional<TestSupport::CdnHost> host) const {
    // The slash and the full hash name together pick out a single bundle, whatever folder it was
    // requested from.
    return cdn_->CountRequests("/" + BundleFileOf(bytes), host);
}

}  // namespace ChainTest
