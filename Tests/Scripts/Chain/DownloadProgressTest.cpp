// The package stages' small pieces on their own: the CDN address of each
// package folder, the version label and the download progress texts (on an
// injected device clock). The window is loaded but its first frame never runs,
// so no chain starts.

#include <gtest/gtest.h>

#include "Platform/App/Application.h"
#include "Platform/Engine/DeviceClock.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/HotfixWindow.h"
#include "Tests/Scripts/Chain/ChainTestAccess.h"
#include "Tests/Scripts/Chain/ChainWorld.h"

using namespace ChainTest;
using Platform::App::RuntimePlatform;
using Platform::Packages::DownloadUpdateData;

namespace {

// Gives the manager its window without calling Start(), so no packages are built. The download
// tests need this because they read the progress texts back from the window. The scene has to load
// first: it brings the window that Init is handed.
HotfixUpdateMgr& ManagerWithWindow(ChainWorld& world) {
    world.LoadWindowOnly();
    HotfixUpdateMgr& manager = world.Manager();
    manager.Init(Platform::Engine::Ref<HotfixWindow>(&world.Window()), Platform::Packages::ResourcePlayMode::HostPlayMode);
    return manager;
}

}  // namespace

// The base package's folder hangs off the app version, the hotfix package's off "Music", so only
// the first moves when the app version changes. The whitelist appends "Pre" to the platform name.
// tvOS and Linux have no platform name here, which leaves a trailing slash, or "Pre" alone on the
// whitelist.
TEST(PackageAddressing, FolderPerPackageHostPlatformAndWhitelist) {
    const struct {
        RuntimePlatform platform;
        bool whiteList;
        bool isBase;
        bool useBackup;
        const char* expected;
    } cases[] = {
        {RuntimePlatform::Android, false, true, false, "https://main.cdn/1.2.0/Android"},
        {RuntimePlatform::Android, false, false, false, "https://main.cdn/Music/Android"},
        {RuntimePlatform::Android, false, true, true, "https://backup.cdn/path/1.2.0/Android"},
        {RuntimePlatform::Android, true, true, false, "https://main.cdn/1.2.0/AndroidPre"},
        {RuntimePlatform::Android, true, false, true, "https://backup.cdn/path/Music/AndroidPre"},
        {RuntimePlatform::IPhonePlayer, false, true, false, "https://main.cdn/1.2.0/iOS"},
        {RuntimePlatform::IPhonePlayer, true, false, false, "https://main.cdn/Music/iOSPre"},
        {RuntimePlatform::tvOS, false, true, false, "https://main.cdn/1.2.0/"},
        {RuntimePlatform::tvOS, true, false, false, "https://main.cdn/Music/Pre"},
        {RuntimePlatform::LinuxPlayer, false, false, false, "https://main.cdn/Music/"},
    };
    ChainWorld world;
    world.LoadWindowOnly();
    HotfixUpdateMgr& manager = world.Manager();
    for (const auto& c : cases) {
        // Edits a copy of the current profile so that the app version stays 1.2.0. One manager
        // serves the whole table, so the address has to follow the profile at the time of the
        // call.
        auto profile = Platform::App::Application::Profile();
        profile.platform = c.platform;
        Platform::App::Application::SetProfile(profile);
        // The backup address carries a path of its own, which must survive in front of the package
        // folder.
        HotfixUpdateMgrTestAccess::SetCdn(manager, "https://main.cdn", "https://backup.cdn/path", c.whiteList);
        EXPECT_EQ(HotfixUpdateMgrTestAccess::HostServerUrl(manager, c.isBase, c.useBackup), c.expected);
    }
}

TEST(PackageAddressing, RemoteServicesJoinTheFolderAndTheFileName) {
    const auto remote = HotfixUpdateMgrTestAccess::MakeRemoteServices("https://main.cdn/1.2.0/Android",
                                                                      "https://backup.cdn/1.2.0/Android");
    EXPECT_EQ(remote->GetRemoteMainURL("BasePackage.version"), "https://main.cdn/1.2.0/Android/BasePackage.version");
    EXPECT_EQ(remote->GetRemoteFallbackURL("a.bundle"), "https://backup.cdn/1.2.0/Android/a.bundle");
}

// Start() is not called, so there is no base package version to add and the label is "V" plus the
// app version.
TEST(VersionLabel, AppVersionAloneWithoutABasePackage) {
    ChainWorld world;
    world.LoadWindowOnly();
    EXPECT_EQ(world.Manager().GetVersionStr(), "V1.2.0");
}

// The steps build on each other through one manager and one clock, so their order matters. The 201
// ms step yields 4.98MB/s (1,048,576 bytes / 0.201 s) only because the step before it left both
// the stored time and the stored byte count alone. The restart step keeps the old speed but stores
// its 512 bytes, so the last step measures 512 bytes in 0.5 s, or 1.00KB/s.
TEST(DownloadProgress, SizesAndSpeedSampledAtMostEvery200Milliseconds) {
    ChainWorld world;
    HotfixUpdateMgr& manager = ManagerWithWindow(world);
    Platform::Engine::ManualDeviceClock clock;

    const struct {
        int advanceMs;
        std::int64_t current;
        std::int64_t total;
        const char* lower;
    } steps[] = {
        // The first sample ever shows the sizes alone.
        {0, 1'536, 10'485'760, "1.50KB/10.00MB"},
        // 500 ms later, 1 MiB more: 2 MiB/s.
        {500, 1'050'112, 10'485'760, "1.00MB/10.00MB, Speed:2.00MB/s"},
        // Exactly 200 ms after the last sample: no new sample, the old speed stays.
        {200, 2'098'688, 10'485'760, "2.00MB/10.00MB, Speed:2.00MB/s"},
        // 201 ms after it: 1 MiB in 0.201 s.
        {1, 2'098'688, 10'485'760, "2.00MB/10.00MB, Speed:4.98MB/s"},
        // A later downloader starts below the stored count: the previous speed stays.
        {1'000, 512, 1'024, "512.00B/1.00KB, Speed:4.98MB/s"},
        // ...and from then on it measures the new download.
        {500, 1'024, 1'024, "1.00KB/1.00KB, Speed:1.00KB/s"},
    };
    for (const auto& step : steps) {
        clock.Advance(std::chrono::milliseconds(step.advanceMs));
        const float progress = static_cast<float>(step.current) / static_cast<float>(step.total);
        // The total goes before the current byte count here, the reverse of the step table.
        HotfixUpdateMgrTestAccess::OnDownloadUpdate(manager, DownloadUpdateData{progress, 2, 0, step.total, step.current});
        EXPECT_EQ(world.DownText(), step.lower) << step.current;
        EXPECT_EQ(world.UpText(), Text("Common/Hotfix/Downloading"));
        EXPECT_FLOAT_EQ(world.ProgressValue(), progress);
    }
}

// With no earlier sample to measure against, the first 1,024 bytes are stored as 1.00KB/s, behind
// two spaces instead of a comma. The test above never shows this text, as its second step is late
// enough to replace it.
TEST(DownloadProgress, FirstSampleKeepsItsBytesAsTheSpeedUntilTheNextSample) {
    ChainWorld world;
    HotfixUpdateMgr& manager = ManagerWithWindow(world);
    Platform::Engine::ManualDeviceClock clock;
    HotfixUpdateMgrTestAccess::OnDownloadUpdate(manager, DownloadUpdateData{0.1f, 1, 0, 10'240, 1'024});
    EXPECT_EQ(HotfixUpdateMgrTestAccess::SpeedText(manager), "  Speed:1.00KB/s");
    // 100 ms is too soon for a new sample, so the sizes move on while the stored speed text is
    // shown. A sample taken here would give 10.00KB/s.
    clock.Advance(std::chrono::milliseconds(100));
    HotfixUpdateMgrTestAccess::OnDownloadUpdate(manager, DownloadUpdateData{0.2f, 1, 0, 10'240, 2'048});
    EXPECT_EQ(world.DownText(), "2.00KB/10.00KB  Speed:1.00KB/s");
}
