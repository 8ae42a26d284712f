// The update chain end to end against the loopback game service and CDN.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/CodeLoad/CodeLoader.h"
#include "Platform/Net/HttpTransfer.h"
#include "Platform/Packages/Detail/WriterPool.h"
#include "Platform/Packages/PackageManager.h"
#include "Platform/Packages/Sha256.h"
#include "Platform/Storage/SaveFileStore.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/HotfixWindow.h"
#include "Scripts/Base/ReviewerSongList.h"
#include "Tests/Scripts/Chain/ChainTestAccess.h"
#include "Scripts/Base/SupportModuleList.h"
#include "Tests/Scripts/Chain/ChainWorld.h"
#include "Tests/Support/MainThreadPump.h"

using namespace ChainTest;
using Platform::Packages::ResourcePlayMode;

namespace {

// Looks the term up through Text, the same lookup the other tests compare dialog titles with, so
// an expected step names a term and stays independent of the displayed wording.
ProgressStep Step(float value, std::string_view term) { return {value, Text(term)}; }

// Sets only the kind and the path suffix; the host, status and speed keep the defaults of
// CdnFault, so a test that needs a particular value, such as a throttle rate, sets it on the
// result before AddFault.
TestSupport::CdnFault Fault(TestSupport::CdnFaultKind kind, std::string pathSuffix) {
    TestSupport::CdnFault fault;
    fault.kind = kind;
    fault.pathSuffix = std::move(pathSuffix);
    return fault;
}

ChainOptions WithMode(ResourcePlayMode mode) {
    ChainOptions options;
    options.playMode = mode;
    return options;
}

ChainOptions WithReachability(std::string reachability) {
    ChainOptions options;
    options.reachability = std::move(reachability);
    return options;
}

// Whether `steps` holds `expected` in this order (other steps may stand between).
bool InOrder(const std::vector<ProgressStep>& steps, const std::vector<ProgressStep>& expected) {
    // The search position only moves forward, so two expected steps seen in the wrong order fail.
    // An empty `expected` gives true, and a list of one step just asks whether that step occurs;
    // several tests negate that form to show that a step never came.
    auto at = steps.begin();
    for (const ProgressStep& step : expected) {
        at = std::find(at, steps.end(), step);
        if (at == steps.end()) return false;
        // Steps past the match, so one recorded step cannot satisfy two equal entries of
        // `expected`: A, A needs two A's in `steps`.
        ++at;
    }
    return true;
}

// Compares the text and ignores the value, which suits steps such as Downloading whose value the
// tests do not pin down.
bool Shows(const std::vector<ProgressStep>& steps, std::string_view term) {
    return std::any_of(steps.begin(), steps.end(), [&](const ProgressStep& s) { return s.upText == Text(term); });
}

// Used for failure messages: one line for each step, value first, so a failed run shows how far
// the chain got.
std::string Describe(const std::vector<ProgressStep>& steps) {
    std::string text;
    for (const auto& step : steps) text += std::to_string(step.value) + " " + step.upText + "\n";
    return text;
}

}  // namespace

// The plain successful run. The other tests change one condition of this world, so if this one
// fails as well, look here first.
TEST(UpdateChain, HostModeDownloadsWhatTheBasePackageLacksAndStartsTheGame) {
    ChainWorld world;
    world.Start();
    ASSERT_TRUE(world.RunUntilGameScene()) << Describe(world.Progress());

    // Downloading is left out of this list and checked by its text alone below; InOrder accepts
    // whatever steps stand between the 0.95 check and completion.
    const std::vector<ProgressStep> expected = {
        Step(0.05f, "Common/Hotfix/Init"),          Step(0.1f, "Common/Hotfix/VersionCheck"),
        Step(0.3f, "Common/Hotfix/VersionCheck"),   Step(0.5f, "Common/Hotfix/ResourceInit"),
        Step(0.8f, "Common/Hotfix/ResourceCheck"),  Step(0.95f, "Common/Hotfix/ResourceCheck"),
        Step(1.0f, "Common/Hotfix/Complete"),
    };
    EXPECT_TRUE(InOrder(world.Progress(), expected)) << Describe(world.Progress());
    // InOrder would still accept steps after completion; this check makes completion the last one.
    EXPECT_EQ(world.Progress().back(), Step(1.0f, "Common/Hotfix/Complete")) << Describe(world.Progress());
    EXPECT_TRUE(std::any_of(world.Progress().begin(), world.Progress().end(),
                            [](const ProgressStep& s) { return s.upText == Text("Common/Hotfix/Downloading"); }));
    // The label joins the app version and the digits of the base package's version:
    // 2024-05-02-1830 becomes R202405021830. The built-in package's version gives R202405011000
    // instead, so the label also tells which manifest is in use.
    EXPECT_EQ(world.VersionLabel(), "V1.2.0/R202405021830");
    EXPECT_TRUE(world.Dialogs().empty());

    // Exactly the two files the built-in package lacks were fetched.
    EXPECT_EQ(world.BundleRequests(world.CdnBase().at("Assets/Res/Data/Extra.bin")), 1);
    EXPECT_EQ(world.BundleRequests(world.CdnBase().at("Assets/Res/Data/Common.bin")), 1);
    // A bundle's file name comes from its bytes, and the built-in package already holds this
    // scene's bytes, so the scene needs no request.
    EXPECT_EQ(world.BundleRequests(world.CdnBase().at("Assets/Scenes/AppScene.scene")), 0);

    // The support metadata was registered in the list's order, then the game module loaded.
    const auto metadata = Platform::CodeLoad::CodeLoader::Metadata();
    // An assertion, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(metadata.size(), SupportModuleList::Names.size());
    for (std::size_t i = 0; i < metadata.size(); ++i)
        EXPECT_EQ(metadata[i].moduleName, SupportModuleList::Names[i]);
    EXPECT_EQ(world.CountLog("[SampleGame.GameEntry] awake on GameRoot: the game"), 1);
    // The code's load handles were released once the code was loaded.
    EXPECT_EQ(Platform::Packages::PackageManager::GetPackage("BasePackage")->OpenHandleCount(), 0);
}

// The first start fills the cache and the second must find everything there. The checks on
// progress describe the second start alone: the first one did show Downloading.
TEST(UpdateChain, SecondStartWithNothingToDownloadGoesStraightToTheGame) {
    ChainWorld world;
    world.Start();
    ASSERT_TRUE(world.RunUntilGameScene());
    // Without this the request for Extra.bin made by the first start would still be counted below,
    // and the expected 0 would be 1.
    world.Cdn().ClearRequests();

    world.Restart();
    ASSERT_TRUE(world.RunUntilGameScene()) << Describe(world.Progress());
    EXPECT_FALSE(Shows(world.Progress(), "Common/Hotfix/Downloading")) << Describe(world.Progress());
    // The 0.95 step belongs to a pass that has something to download; with an empty download the
    // chain goes from 0.8 to completion.
    EXPECT_FALSE(InOrder(world.Progress(), {Step(0.95f, "Common/Hotfix/ResourceCheck")}));
    EXPECT_EQ(world.Progress().back(), Step(1.0f, "Common/Hotfix/Complete"));
    EXPECT_EQ(world.BundleRequests(world.CdnBase().at("Assets/Res/Data/Extra.bin")), 0);
    EXPECT_EQ(world.VersionLabel(), "V1.2.0/R202405021830");
    EXPECT_EQ(world.CountLog("downloader.TotalDownloadCount=0"), 1);
}

class UpdateChainWithoutDownloads : public ::testing::TestWithParam<ResourcePlayMode> {};

// Both modes run the same chain as host mode but take the packages from the device, so the stages
// must still appear while the 0.95 step, the Downloading text and every CDN request must be
// absent.
TEST_P(UpdateChainWithoutDownloads, PassesEveryStageAndStartsTheGameFromTheDevice) {
    ChainWorld world(WithMode(GetParam()));
    world.Start();
    ASSERT_TRUE(world.RunUntilGameScene()) << Describe(world.Progress());

    EXPECT_TRUE(InOrder(world.Progress(), {Step(0.05f, "Common/Hotfix/Init"), Step(0.1f, "Common/Hotfix/VersionCheck"),
                                           Step(0.3f, "Common/Hotfix/VersionCheck"),
                                           Step(0.5f, "Common/Hotfix/ResourceInit"),
                                           Step(0.8f, "Common/Hotfix/ResourceCheck"),
                                           Step(1.0f, "Common/Hotfix/Complete")}))
        << Describe(world.Progress());
    EXPECT_FALSE(InOrder(world.Progress(), {Step(0.95f, "Common/Hotfix/ResourceCheck")}));
    EXPECT_FALSE(Shows(world.Progress(), "Common/Hotfix/Downloading"));
    EXPECT_TRUE(world.Cdn().Requests().empty());
    // The number is left off the searched text on purpose: the check is that the count was logged
    // once, which shows the download stage ran even though it fetched nothing.
    EXPECT_EQ(world.CountLog("downloader.TotalDownloadCount="), 1);
    // Editor simulation reports a version without digits.
    EXPECT_EQ(world.VersionLabel(), GetParam() == ResourcePlayMode::EditorSimulateMode ? "V1.2.0/R"
                                                                                       : "V1.2.0/R202405011000");
}

// The mode's name becomes the last part of the test name, so it has to be unique in the suite and
// made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(PlayModes, UpdateChainWithoutDownloads,
                         ::testing::Values(ResourcePlayMode::EditorSimulateMode, ResourcePlayMode::OfflinePlayMode),
                         [](const auto& info) { return std::string(Platform::Packages::ResourcePlayModeName(info.param)); });

TEST(UpdateChain, MissingBuildSettingsStopTheFirstFrameBeforeTheChain) {
    ChainWorld world;
    // Has to come after the world is built, which puts the file in place, and before Start, so
    // that the first frame finds it gone.
    std::filesystem::remove(Platform::App::Application::resourcesPath() / "BuildSettings.json");
    world.Start();
    // A chain that never begins gives no event to wait for, so the test runs a fixed number of
    // frames and then checks that nothing happened.
    world.RunFrames(50);
    EXPECT_TRUE(world.Log().Contains(Platform::Engine::LogLevel::Error, "BuildSettings"));
    EXPECT_TRUE(world.Progress().empty());
    EXPECT_EQ(world.Service().RequestCount(), 0u);
}

// A configuration that cannot be parsed ends the driver without offering Retry, unlike a failure
// of the version check, which opens the dialog.
TEST(UpdateChain, FailingConfigurationReadEndsTheDriverAtTheFirstStepWithoutADialog) {
    ChainWorld world;
    // Opening the stream this way truncates the file, so the broken line replaces the whole
    // configuration.
    std::ofstream(Platform::App::Application::resourcesPath() / "Res/Config/Cfg.txt") << "Broken = trueX\n";
    world.Start();
    world.RunFrames(50);
    // Compares the whole list instead of using InOrder: the first step must be there and nothing
    // may follow it.
    EXPECT_EQ(world.Progress(), std::vector<ProgressStep>{Step(0.05f, "Common/Hotfix/Init")});
    EXPECT_FALSE(world.DialogVisible());
    EXPECT_EQ(world.Service().RequestCount(), 0u);
    // Tells an ended driver from one that is still waiting, which would look the same in the
    // progress and the dialog.
    EXPECT_EQ(world.Window().RunningRoutineCount(), 0);
}

TEST(UpdateChain, RetryAfterAFailedVersionCheckRunsTheWholeChainAgainFromTheConfiguration) {
    ChainWorld world;
    // Written before Start because the chain reads the configuration in its first step; a later
    // change would take effect on the next pass only.
    world.WriteConfiguration("http://127.0.0.1:1");  // nothing listens there
    world.Start();
    ASSERT_TRUE(world.RunUntilDialog());
    EXPECT_EQ(world.DialogTitle(), Text("1425"));
    EXPECT_EQ(world.VisibleButtons(), std::vector<std::string>{"Retry"});
    EXPECT_TRUE(InOrder(world.Progress(), {Step(0.12f, "Retrying... (1/2)")})) << Describe(world.Progress());
    EXPECT_EQ(world.Service().RequestCount(), 0u);
    // Retry continues in the same world and progress keeps growing, so this count marks where the
    // second pass begins.
    const std::size_t stepsOfFirstPass = world.Progress().size();

    // The configuration is read again on Retry: it now names the service.
    world.WriteConfiguration();
    world.Click("Retry");
    EXPECT_FALSE(world.DialogVisible());
    ASSERT_TRUE(world.RunUntilGameScene()) << Describe(world.Progress());
    // Only the steps after Retry. Searching the full list would let the Init step of the first
    // pass stand in for the one the second pass must show again.
    const std::vector<ProgressStep> secondPass(world.Progress().begin() + static_cast<long>(stepsOfFirstPass),
                                               world.Progress().end());
    EXPECT_TRUE(InOrder(secondPass, {Step(0.05f, "Common/Hotfix/Init"), Step(0.3f, "Common/Hotfix/VersionCheck"),
                                     Step(1.0f, "Common/Hotfix/Complete")}))
        << Describe(secondPass);
    // Counts the whole test: the first pass never reached the service, so the single request
    // belongs to the second.
    EXPECT_EQ(world.Service().RequestCount(), 1u);
}

// A required version above the app's own ends the pass at 0.3, before any package is touched, and
// the dialog offers no way round the update.
TEST(UpdateChain, UpgradeDialogStopsTheChainAtTheVersionCheckWithOnlyUpdate) {
    ChainWorld world;
    auto reply = world.DefaultReply();
    reply.forceVersion = "1.2.10";  // newer than 1.2.0
    world.Service().SetReply(reply);
    world.Start();
    ASSERT_TRUE(world.RunUntilDialog());
    // Gives a chain that wrongly went on behind the dialog time to show itself as a later step, a
    // CDN request or a loaded scene.
    world.RunFrames(200);

    EXPECT_EQ(world.DialogTitle(), Text("1429"));
    EXPECT_EQ(world.VisibleButtons(), std::vector<std::string>{"Update"});
    EXPECT_EQ(world.Progress().back(), Step(0.3f, "Common/Hotfix/VersionCheck")) << Describe(world.Progress());
    EXPECT_TRUE(world.Cdn().Requests().empty());
    EXPECT_EQ(world.Window().RunningRoutineCount(), 0);
    EXPECT_FALSE(world.GameSceneLoaded());
}

TEST(UpdateChain, FailedBaseDownloadShowsTheFailureThenRetryFetchesOnlyWhatIsMissing) {
    ChainWorld world;
    const std::string& extra = world.CdnBase().at("Assets/Res/Data/Extra.bin");
    const std::string& common = world.CdnBase().at("Assets/Res/Data/Common.bin");
    // The fault is tied to one bundle's file name, so Common.bin still arrives intact and the
    // retry can show that finished files are kept.
    world.Cdn().AddFault(Fault(TestSupport::CdnFaultKind::Corrupt, "/" + ChainWorld::BundleFileOf(extra)));
    world.Start();
    ASSERT_TRUE(world.RunUntilDialog()) << Describe(world.Progress());

    EXPECT_EQ(world.Progress().back(), Step(0.0f, "Common/Hotfix/DownloadFail")) << Describe(world.Progress());
    EXPECT_EQ(world.DialogTitle(), Text("1425"));
    EXPECT_EQ(world.VisibleButtons(), std::vector<std::string>{"Retry"});
    EXPECT_EQ(world.CountLog("Download fail"), 1);
    EXPECT_EQ(world.BundleRequests(extra), 4);  // tried once and retried three times
    // The good file is fetched once although the download as a whole failed; retries apply to the
    // single file.
    EXPECT_EQ(world.BundleRequests(common), 1);
    EXPECT_FALSE(world.GameSceneLoaded());

    world.Cdn().ClearFaults();
    // Starts the counts again from 0, so the 1 and 0 expected after Retry belong to the second
    // pass alone.
    world.Cdn().ClearRequests();
    // The next reply names a CDN that does not exist: initialised packages keep their addresses.
    auto reply = world.DefaultReply();
    // Nothing answers at this address. If Retry initialised the packages anew from this reply, the
    // fetch of Extra.bin would fail and the game scene would never load.
    reply.cdnAddress = "127.0.0.1:1";
    reply.cdnBackupAddress = "127.0.0.1:1";
    world.Service().SetReply(reply);
    world.Click("Retry");
    ASSERT_TRUE(world.RunUntilGameScene()) << Describe(world.Progress());
    EXPECT_EQ(world.BundleRequests(extra), 1);
    EXPECT_EQ(world.BundleRequests(common), 0);
    // The first pass had two files to fetch, Extra.bin and Common.bin, so a line with the count 1
    // can only come from the pass after Retry.
    EXPECT_EQ(world.CountLog("downloader.TotalDownloadCount=1"), 1);
    // Both packages kept their first initialisation (and its addresses).
    EXPECT_EQ(world.CountLog("[HotfixUpdateMgr] 资源包(BasePackage) 主CDN: "), 1);
    EXPECT_EQ(world.CountLog("[HotfixUpdateMgr] 资源包(HotfixPackage) 主CDN: "), 1);
}

// The app stops while a file streams in: what was in flight ends at once, every
// pooled write buffer goes back, and the cache holds what a kill would leave
// (verified files only; nothing half-written under its final name). The next
// start fetches only what is still missing.
TEST(UpdateChain, StoppingTheEngineMidDownloadEndsTheTransferAndAdoptsNothingHalfWritten) {
    namespace fs = std::filesystem;
    using Platform::Packages::Detail::WriterPool;
    ChainWorld world;
    // A reference that can be written through: the new bytes go into the CDN's content and must be
    // in place before Start, when the packages are served.
    std::string& extra = world.CdnBase().at("Assets/Res/Data/Extra.bin");
    extra = std::string(1024 * 1024, 'x');
    // Taken after the bytes are replaced, since the name is derived from them; the name of the old
    // content would match neither the fault nor the later checks on the cache.
    const std::string slowBundle = ChainWorld::BundleFileOf(extra);
    auto slow = Fault(TestSupport::CdnFaultKind::Throttle, "/" + slowBundle);
    // Some 16 s for the file: its first blocks are on disk long before its end.
    slow.bytesPerSecond = 64 * 1024;
    world.Cdn().AddFault(slow);
    const fs::path cache = Platform::App::Application::persistentDataPath() / "PackageCache" / "BasePackage";
    // True once a file in the temporary folder has bytes in it. Until that folder exists the
    // iterator reports its error through `ec` and the loop runs zero times, so polling can begin
    // right after Start.
    const auto streaming = [&] {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(cache / ".partial", ec)) {
            if (entry.is_regular_file() && fs::file_size(entry.path(), ec) > 0) return true;
        }
        return false;
    };
    world.Start();
    ASSERT_TRUE(world.RunUntil(streaming)) << Describe(world.Progress());
    // Guards the point of the test: with no transfer running at the stop, the checks that follow
    // would pass without having cancelled anything.
    ASSERT_GT(Platform::Net::HttpTransfer::ActiveCount(), 0u);

    // The stop comes first and the packages are dropped after it; only then does the test wait for
    // the transfers to reach 0 and for the write buffers to come back.
    world.StopEngine();
    Platform::Packages::PackageManager::Reset();
    // Cancelled transfers leave the network threads and the writer pool at once;
    // the bound only keeps a failure from hanging the test.
    EXPECT_TRUE(TestSupport::PumpUntil(
        [] { return Platform::Net::HttpTransfer::ActiveCount() == 0 && WriterPool::Shared()->OutstandingBlocks() == 0; },
        std::chrono::seconds(10)))
        << Platform::Net::HttpTransfer::ActiveCount() << " transfers, " << WriterPool::Shared()->OutstandingBlocks()
        << " blocks left";
    // The final name must not exist, because a later start would count a file under that name as
    // already downloaded.
    EXPECT_FALSE(fs::exists(cache / slowBundle));
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(cache, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with(".bundle")) continue;
        // The name is the SHA-256 of the content plus the extension, so this rehashes each cached
        // bundle. A file that cannot be read yields `unreadable`, which fails the comparison.
        EXPECT_EQ(Platform::Packages::Sha256::FileHex(entry.path()).value_or("unreadable") + ".bundle", name);
    }

    // What the stop left missing (the slow file, and any other still in flight
    // on a loaded machine) is exactly what the next start fetches.
    std::set<std::string> builtIn;
    // Collected by file name and not by location: files with equal bytes share one bundle and must
    // count once, as they do in a download.
    for (const auto& [location, bytes] : world.BuiltinBase()) builtIn.insert(ChainWorld::BundleFileOf(bytes));
    std::set<std::string> missing;
    for (const auto& [location, bytes] : world.CdnBase()) {
        const std::string bundle = ChainWorld::BundleFileOf(bytes);
        // Missing means neither in the built-in package nor in the cache. This has to be worked
        // out before Restart, which fills the cache.
        if (!builtIn.contains(bundle) && !fs::exists(cache / bundle)) missing.insert(bundle);
    }
    // Keeps the count below meaningful: the set holds at least the slow file, so the expected
    // number is never 0.
    EXPECT_TRUE(missing.contains(slowBundle));

    world.Cdn().ClearFaults();
    world.Cdn().ClearRequests();
    world.Restart();
    ASSERT_TRUE(world.RunUntilGameScene()) << Describe(world.Progress());
    EXPECT_EQ(world.BundleRequests(extra), 1);
    // If the slow file alone is missing this looks for the count 1; if one more file was still in
    // flight, for 2. A fixed number would make the test depend on the machine's speed.
    EXPECT_EQ(world.CountLog("downloader.TotalDownloadCount=" + std::to_string(missing.size())), 1);
}

// The two packages run on separate paths: the hotfix package's failed version request opens the
// dialog, yet it must not hold back the game, which depends on the base path.
TEST(UpdateChain, HotfixPathFailureShowsRetryWhileTheBasePathStartsTheGame) {
    ChainWorld world;
    world.Cdn().AddFault(Fault(TestSupport::CdnFaultKind::Status, "/HotfixPackage.version"));
    world.Start();
    // Waits for both conditions at once, because either path may finish first; stopping at the
    // dialog alone could end the wait before the scene has loaded.
    ASSERT_TRUE(world.RunUntil([&] { return world.GameSceneLoaded() && world.DialogVisible(); }))
        << Describe(world.Progress());
    EXPECT_EQ(world.DialogTitle(), Text("1425"));
    EXPECT_EQ(world.CountLog("[SampleGame.GameEntry] awake"), 1);
}

// With the main host stopped, the version file and the bundles must come from the backup host
// without a dialog reaching the player.
TEST(UpdateChain, MainCdnDownUsesTheBackup) {
    ChainWorld world;
    world.Cdn().StopHost(TestSupport::CdnHost::Main);
    world.Start();
    ASSERT_TRUE(world.RunUntilGameScene()) << Describe(world.Progress());
    EXPECT_EQ(world.BundleRequests(world.CdnBase().at("Assets/Res/Data/Extra.bin"), TestSupport::CdnHost::Backup), 1);
    // More than 0 and not exactly 1, as the number of version requests is not what this test
    // fixes.
    EXPECT_GT(world.Cdn().CountRequests("/BasePackage.version", TestSupport::CdnHost::Backup), 0);
    EXPECT_TRUE(world.Dialogs().empty());
}

TEST(UpdateChain, FailedVersionRequestStoresTheNetworkKindAndShowsRetry) {
    const struct {
        const char* reachability;
        int stored;
    } cases[] = {{"none", 1}, {"carrier", 2}, {"lan", 3}};
    // Each case gets a world of its own, and the three stored numbers differ, so a value left by
    // an earlier case could not satisfy a later one.
    for (const auto& c : cases) {
        ChainWorld world(WithReachability(c.reachability));
        world.Cdn().AddFault(Fault(TestSupport::CdnFaultKind::Status, "/BasePackage.version"));
        world.Start();
        ASSERT_TRUE(world.RunUntilDialog()) << c.reachability;
        EXPECT_EQ(world.DialogTitle(), Text("1425")) << c.reachability;
        // Read from the save store after the dialog has opened: the network kind is expected to be
        // recorded by the time Retry is offered.
        EXPECT_EQ(Platform::Storage::SaveFileStore::Default().LoadInt("HotfixFail"), c.stored) << c.reachability;
        // The hotfix package's stage does not run in this pass.
        EXPECT_EQ(world.Cdn().CountRequests("/HotfixPackage.version"), 0) << c.reachability;
    }
}

// The key is checked before the CDN is contacted. The player sees the ordinary retry dialog, while
// the log names the setting at fault.
TEST(UpdateChain, AnUnusablePackageKeyIsRefusedInTheBuildSettingsWordsBeforeAnyPackageRequest) {
    for (const char* key : {"", "not-a-key"}) {
        ChainWorld world;
        const auto file = Platform::App::Application::resourcesPath() / "BuildSettings.json";
        // Reads the settings the world has written and changes one field, so the key is the only
        // reason the start can fail.
        auto settings = nlohmann::json::parse(std::ifstream(file));
        settings["packagePublicKey"] = key;
        std::ofstream(file) << settings.dump();
        world.Start();
        ASSERT_TRUE(world.RunUntilDialog()) << key;
        EXPECT_EQ(world.DialogTitle(), Text("1425")) << key;
        // The quotation marks are part of the search, so the error has to name the field as it is
        // spelled in the settings file.
        EXPECT_TRUE(world.Log().Contains(Platform::Engine::LogLevel::Error, "\"packagePublicKey\"")) << key;
        EXPECT_TRUE(world.Cdn().Requests().empty()) << key;
    }
}

TEST(UpdateChain, SaveFileFailureWhileRecordingTheFailedVersionRequestStillShowsRetry) {
    ChainWorld world;
    world.Cdn().AddFault(Fault(TestSupport::CdnFaultKind::Status, "/BasePackage.version"));
    const auto saveFile = Platform::App::Application::persistentDataPath() / "SaveFile.json";
    // The folder appears at the 0.5 step, after the configuration and version check and before the
    // package version request fails, so the start itself is undisturbed. The inner folder keeps it
    // from being empty, so renaming a file over it or simply removing it fails too.
    world.OnProgress([&](const ProgressStep& step) {
        // A folder in its place: the store can neither read nor replace it.
        if (step == Step(0.5f, "Common/Hotfix/ResourceInit")) std::filesystem::create_directories(saveFile / "inside");
    });
    world.Start();
    ASSERT_TRUE(world.RunUntilDialog());
    EXPECT_EQ(world.DialogTitle(), Text("1425"));
    // The failed save is logged once and goes no further; the dialog check above shows that it
    // does not stop the chain from offering Retry.
    EXPECT_EQ(world.CountLog("[HotfixUpdateMgr] 保存 HotfixFail 失败"), 1);
}

class UpdateChainUnsupportedModes : public ::testing::TestWithParam<ResourcePlayMode> {};

// These modes are refused when the packages are initialised: progress stays at 0.5, the error
// names the mode, and no CDN request is made.
TEST_P(UpdateChainUnsupportedModes, PackageInitialisationFailsWithAClearErrorAndTheRetryDialog) {
    ChainWorld world(WithMode(GetParam()));
    world.Start();
    ASSERT_TRUE(world.RunUntilDialog());
    EXPECT_EQ(world.DialogTitle(), Text("1425"));
    EXPECT_EQ(world.Progress().back(), Step(0.5f, "Common/Hotfix/ResourceInit"));
    EXPECT_TRUE(world.Log().Contains(Platform::Engine::LogLevel::Error,
                                     std::string(Platform::Packages::ResourcePlayModeName(GetParam()))));
    EXPECT_TRUE(world.Cdn().Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(PlayModes, UpdateChainUnsupportedModes,
                         ::testing::Values(ResourcePlayMode::WebPlayMode, ResourcePlayMode::CustomPlayMode),
                         [](const auto& info) { return std::string(Platform::Packages::ResourcePlayModeName(info.param)); });

// One case removes the game module and the other a support module. Either one missing must stop
// the start after the packages are complete but before the scene is loaded.
TEST(UpdateChain, MissingGameCodeEndsTheCompletionBeforeTheSceneLoad) {
    for (const char* location : {"Assets/Res/HotfixCodeData/Hotfix/Android/GameLogic.dll.bytes",
                                 "Assets/Res/HotfixCodeData/AOT/Android/Json.dll.bytes"}) {
        ChainWorld world(WithMode(ResourcePlayMode::OfflinePlayMode));
        // Done before Start, while the package content can still be changed. The check for 1
        // proves the location existed; a misspelt one would remove nothing and leave the package
        // whole.
        ASSERT_EQ(world.BuiltinBase().erase(location), 1u);
        world.Start();
        ASSERT_TRUE(world.RunUntil([&] { return world.CountLog(location) > 0; })) << location;
        // The error may be logged before the completion has ended, so these frames give a scene
        // load that should not happen the chance to appear.
        world.RunFrames(50);
        EXPECT_TRUE(world.Log().Contains(Platform::Engine::LogLevel::Error, location)) << location;
        EXPECT_EQ(world.CountLog("场景加载"), 0) << location;
        EXPECT_EQ(world.CountLog("[SampleGame.GameEntry]"), 0) << location;
        // A start that failed does not count: a later completion may try again.
        EXPECT_FALSE(HotfixUpdateMgrTestAccess::GameStarted(world.Manager())) << location;
    }
}

TEST(UpdateChain, TheGameCodeComesFromThePlatformsFolder) {
    using Platform::App::RuntimePlatform;
    for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::tvOS,
                                     RuntimePlatform::LinuxPlayer}) {
        ChainOptions options = WithMode(ResourcePlayMode::OfflinePlayMode);
        options.platform = platform;
        ChainWorld world(options);  // its base package holds the code under iOS/ on iPhone and tvOS only
        world.Start();
        // An expectation and not an assertion, so a failure on one platform is reported by name
        // and the remaining platforms are still tried.
        EXPECT_TRUE(world.RunUntilGameScene()) << Platform::App::RuntimePlatformName(platform);
    }
}

TEST(UpdateChain, ALaterCompletionIsTurnedAway) {
    ChainWorld world(WithMode(ResourcePlayMode::OfflinePlayMode));
    world.Start();
    ASSERT_TRUE(world.RunUntilGameScene());
    // Calls the completion by hand after the game has started, standing for a second package path
    // that finishes late.
    HotfixUpdateMgrTestAccess::OnComplete(world.Manager());
    world.RunFrames(20);
    EXPECT_EQ(world.CountLog("[HotfixUpdateMgr] 游戏已启动，忽略重复的完成回调"), 1);
    // The counts cover the whole run, so 1 means the first completion loaded the scene and the
    // second added nothing.
    EXPECT_EQ(world.CountLog("场景加载成功："), 1);
    EXPECT_EQ(world.CountLog("[SampleGame.GameEntry] awake"), 1);
}

// In reviewer mode both package paths lead to the song download. It must wait for the second of
// them and then run once, or songs would be fetched twice and the game started twice.
TEST(UpdateChain, ReviewerModeFetchesTheSongListOnceAndStartsTheGameOnce) {
    ChainWorld world;
    auto reply = world.DefaultReply();
    reply.preInfo = TestSupport::VersionCheckPreInfo{true, 0, world.Service().ApiBaseUrl()};
    world.Service().SetReply(reply);
    world.Start();
    ASSERT_TRUE(world.RunUntilGameScene()) << Describe(world.Progress());
    // The scene is already loaded here; the extra frames would reveal a second start or a repeated
    // fetch.
    world.RunFrames(100);

    for (const std::string& location : ReviewerSongList::Locations())
        EXPECT_EQ(world.BundleRequests(world.CdnHotfix().at(location)), 1) << location;
    // This song is on the CDN but not in the reviewer list, so it shows that the list, and not the
    // package's full content, decides what is fetched.
    EXPECT_EQ(world.BundleRequests(world.CdnHotfix().at("Assets/Res/Audio/HotfixMusic/Music/NotForReviewers_100.ogg")), 0);
    // 28 is the 14 full songs and their 14 previews, the same size the list test below expects.
    EXPECT_EQ(world.CountLog("AuditorDownload.TotalDownloadCount=28"), 1);
    // Reached by both package paths; the first to arrive leaves it to the second.
    EXPECT_EQ(world.CountLog("[HotfixUpdateMgr] 审核员资源下载等待另一资源包流程完成"), 1);
    EXPECT_EQ(world.CountLog("场景加载成功："), 1);
    EXPECT_EQ(world.CountLog("[SampleGame.GameEntry] awake"), 1);
    EXPECT_EQ(world.Progress().back(), Step(1.0f, "Common/Hotfix/Complete")) << Describe(world.Progress());
    EXPECT_TRUE(world.Dialogs().empty());
}

TEST(UpdateChain, ReviewerModeWithoutDownloadsStartsTheGameFromTheDevice) {
    ChainWorld world(WithMode(ResourcePlayMode::OfflinePlayMode));
    auto reply = world.DefaultReply();
    reply.preInfo = TestSupport::VersionCheckPreInfo{true, 0, world.Service().ApiBaseUrl()};
    world.Service().SetReply(reply);
    world.Start();
    ASSERT_TRUE(world.RunUntilGameScene());
    world.RunFrames(100);
    // With nothing to download the reviewer's song stage is skipped altogether, so even a line
    // with the count 0 must not appear.
    EXPECT_EQ(world.CountLog("AuditorDownload.TotalDownloadCount="), 0);
    EXPECT_TRUE(world.Cdn().Requests().empty());
    // Both package paths reach the completion; the second is turned away.
    EXPECT_EQ(world.CountLog("场景加载成功："), 1);
    EXPECT_EQ(world.CountLog("[HotfixUpdateMgr] 游戏已启动，忽略重复的完成回调"), 1);
    EXPECT_EQ(world.Progress().back(), Step(1.0f, "Common/Hotfix/Complete"));
}

TEST(UpdateChain, ReviewerListHoldsTheFullSongsThenThePreviewsInTableOrder) {
    const auto locations = ReviewerSongList::Locations();
    // An assertion, because the fixed indexes below reach up to 27.
    ASSERT_EQ(locations.size(), 28u);
    EXPECT_EQ(locations.front(), "Assets/Res/Audio/HotfixMusic/Music/CanonInD_73.ogg");
    EXPECT_EQ(locations[11], "Assets/Res/Audio/HotfixMusic/Music/Moonlight Sonata(remix)_110.ogg");
    EXPECT_EQ(locations[13], "Assets/Res/Audio/HotfixMusic/Music/The Four Seasons Spring(Remix)_110.ogg");
    EXPECT_EQ(locations[14], "Assets/Res/Audio/HotfixMusic/Prvw/CanonInD_73_prvw.ogg");
    EXPECT_EQ(locations.back(), "Assets/Res/Audio/HotfixMusic/Prvw/The Four Seasons Spring(Remix)_110_prvw.ogg");
    // Pairs each song with its preview 14 places on: entry 0 with entry 14, and entry 13 with
    // entry 27, the last.
    for (std::size_t i = 0; i < 14; ++i) {
        // Cuts the folder off the front; the next line drops the four characters of `.ogg`, so
        // `CanonInD_73.ogg` leads to `CanonInD_73_prvw.ogg`.
        const std::string song = locations[i].substr(std::string("Assets/Res/Audio/HotfixMusic/Music/").size());
        EXPECT_EQ(locations[i + 14], "Assets/Res/Audio/HotfixMusic/Prvw/" + song.substr(0, song.size() - 4) + "_prvw.ogg");
    }
}
