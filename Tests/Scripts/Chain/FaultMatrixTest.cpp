// The update path against broken and hostile servers and damaged local files:
// one table of cases over the stand-in services' switches and small fixtures.
// Every case ends in the game scene, either at once or after a retry dialog,
// the fault's removal and Retry; afterwards the download cache holds only
// sound files and no output carries the app secret. Cases of the package's
// life (app updates, the whitelist) can go on to show that an older manifest
// of the folder the device ends up on is still refused.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <signal.h>

#include "Platform/App/Application.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/Sha256.h"
#include "Tests/Platform/Storage/FileSizeLimit.h"
#include "Tests/Scripts/Chain/ChainWorld.h"
#include "Tests/Support/GameService.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/StandInCdn.h"

namespace ChainTest {
namespace {

namespace fs = std::filesystem;
using TestSupport::CdnFault;
using TestSupport::CdnFaultKind;
using TestSupport::ServiceAction;

using Hook = std::function<void(ChainWorld&)>;

struct FaultCase {
    const char* name;
    Hook before;           // before the first start
    Hook afterFirstGame;   // the app first reaches the game, then this, then it starts again
    bool endsInDialog;     // else the chain copes by itself
    Hook removeFault;      // before Retry
    const char* dialogTitleTerm;  // the dialog's title, when the case tells it
    const char* logged;           // a log fragment that shows the fault was seen for what it is
    bool killedMidDownload = false;  // the app ends while the download runs, then starts again
    // Once in the game: a newer base version is published to the device's folder
    // and adopted, then the folder's version file points back at the older one.
    bool thenReplayAnOlderManifest = false;
};

fs::path CacheRoot() { return Platform::App::Application::persistentDataPath() / "PackageCache"; }

CdnFault FaultOn(CdnFaultKind kind, std::string pathSuffix, int status = 500) {
    CdnFault fault;
    fault.kind = kind;
    fault.pathSuffix = std::move(pathSuffix);
    fault.status = status;
    return fault;
}

std::string BundleOf(ChainWorld& world, const char* location) {
    return "/" + ChainWorld::BundleFileOf(world.CdnBase().at(location));
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

void ScriptTwice(ChainWorld& world, const ServiceAction& action) {
    world.Service().Script(action);  // both attempts on the main address (no backup is configured)
    world.Service().Script(action);
}

void PointBaseVersionAt(ChainWorld& world, const std::string& version) {
    WriteText(world.BaseCdnFolder() / Platform::Packages::PackageFileNames::VersionFile("BasePackage"), version);
}

// A disk that fills up: no file of this process grows past 32 KiB while it is held.
std::optional<Tests::FileSizeLimit> fullDisk;

// Once the packages are built and the chain runs, no file grows past `bytes`.
void FillDiskOnceTheChainRuns(ChainWorld& world, rlim_t bytes) {
    world.OnProgress([bytes, armed = std::make_shared<bool>(true)](const ProgressStep& step) {
        if (*armed && step.value >= 0.5f) {
            *armed = false;
            fullDisk.emplace(bytes);
        }
    });
}

// Another running copy of the app holding the base package's cache (util-linux
// flock in a child process of ours, ended by its id).
pid_t otherLauncher = 0;
fs::path otherLauncherFolder;

void StartOtherLauncher() {
    const fs::path folder = CacheRoot() / "BasePackage";
    otherLauncherFolder = folder;
    fs::create_directories(folder);
    const fs::path pidFile = folder.parent_path() / "other.pid";
    // -o: only flock holds the lock; its command (whose id we keep) ends it by ending.
    // No output of theirs is tied to ours, so nobody waits for them.
    const std::string command = "flock -n -o '" + folder.string() + "' sh -c 'echo $$ > \"" + pidFile.string() +
                                "\"; exec sleep 20' > /dev/null 2>&1 &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (int i = 0; i < 250; ++i) {  // the id is written a moment after the file appears
        std::ifstream in(pidFile);
        if (in >> otherLauncher && otherLauncher > 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GT(otherLauncher, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::system(("flock -n '" + folder.string() + "' true").c_str()) == 0 &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void StopOtherLauncher() {
    if (otherLauncher <= 0) return;
    ::kill(otherLauncher, SIGTERM);
    otherLauncher = 0;
    const fs::path folder = otherLauncherFolder;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::system(("flock -n '" + folder.string() + "' true").c_str()) != 0 &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A plain-http host a hostile CDN redirects to; it answers anything.
std::unique_ptr<TestSupport::LoopbackHttpServer> plainHost;

std::string StartPlainHost() {
    plainHost = std::make_unique<TestSupport::LoopbackHttpServer>();
    plainHost->Routes().Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("served in the clear", "application/octet-stream");
    });
    plainHost->Start();
    return plainHost->BaseUrl();
}

const Hook Nothing = [](ChainWorld&) {};
const Hook ClearCdnFaults = [](ChainWorld& world) { world.Cdn().ClearFaults(); };

// Every cached bundle holds the bytes its name promises.
void ExpectSoundCache() {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(CacheRoot(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with(".bundle")) continue;
        EXPECT_EQ(Platform::Packages::Sha256::FileHex(entry.path()).value_or("unreadable") + ".bundle", name) << entry.path();
    }
}

const FaultCase Cases[] = {
    {"main CDN down", [](ChainWorld& w) { w.Cdn().StopHost(TestSupport::CdnHost::Main); }, nullptr, false, nullptr,
     nullptr, "Update package Version : "},
    {"404 on a package file",
     [](ChainWorld& w) { w.Cdn().AddFault(FaultOn(CdnFaultKind::Status, BundleOf(w, "Assets/Res/Data/Extra.bin"), 404)); },
     nullptr, true, ClearCdnFaults, "1425", "HTTP 404"},
    {"500 on the version file",
     [](ChainWorld& w) { w.Cdn().AddFault(FaultOn(CdnFaultKind::Status, "/BasePackage.version")); }, nullptr, true,
     ClearCdnFaults, "1425", "HTTP 500"},
    {"truncated package file",
     [](ChainWorld& w) { w.Cdn().AddFault(FaultOn(CdnFaultKind::Truncate, BundleOf(w, "Assets/Res/Data/Extra.bin"))); },
     nullptr, true, ClearCdnFaults, "1425", "Download fail"},
    {"corrupted package file",
     [](ChainWorld& w) { w.Cdn().AddFault(FaultOn(CdnFaultKind::Corrupt, BundleOf(w, "Assets/Res/Data/Common.bin"))); },
     nullptr, true, ClearCdnFaults, "1425", "SHA-256 mismatch"},
    {"corrupted manifest",
     [](ChainWorld& w) { w.Cdn().AddFault(FaultOn(CdnFaultKind::Corrupt, ".manifest")); }, nullptr, true,
     ClearCdnFaults, "1425", "does not match its hash file"},
    {"disk full while downloading", [](ChainWorld& w) { FillDiskOnceTheChainRuns(w, 32 * 1024); }, nullptr, true,
     [](ChainWorld&) { fullDisk.reset(); }, "Common/Hotfix/StorageFail", "资源写入本地存储失败"},
    {"disk full while storing the manifest", [](ChainWorld& w) { FillDiskOnceTheChainRuns(w, 1024); }, nullptr, true,
     [](ChainWorld&) { fullDisk.reset(); }, "Common/Hotfix/StorageFail", "could not be stored"},
    {"another launcher holds the cache", [](ChainWorld&) { StartOtherLauncher(); }, nullptr, true,
     [](ChainWorld&) { StopOtherLauncher(); }, "1425", "in use by another running copy of the app"},
    {"garbage JSON reply", [](ChainWorld& w) { ScriptTwice(w, ServiceAction::RawBody("{\"code\":0,\"data\":{")); },
     nullptr, true, Nothing, "1425", "解析响应数据失败："},
    {"reply nested far too deeply",
     [](ChainWorld& w) {
         ScriptTwice(w, ServiceAction::RawBody(R"({"code":0,"data":{"cdnAddress":)" + std::string(30000, '[') +
                                               std::string(30000, ']') + "}}"));
     },
     nullptr, true, Nothing, "1425", "nested deeper than 64 levels"},
    {"reply beyond the size bound",
     [](ChainWorld& w) { ScriptTwice(w, ServiceAction::RawBody(std::string(2 * 1024 * 1024, ' ') + "{}")); },
     nullptr, true, Nothing, "1425", "POST请求失败("},
    {"error status from the service",
     [](ChainWorld& w) { ScriptTwice(w, ServiceAction::Status(503, R"({"code":503})")); }, nullptr, true, Nothing,
     "1425", "ResponseCode: 503"},
    {"expired timestamp with a usable Date",
     [](ChainWorld& w) { w.Service().Script(ServiceAction::TimestampExpired()); }, nullptr, false, nullptr, nullptr,
     "时间校准完成"},
    {"expired timestamp without a Date",
     [](ChainWorld& w) { w.Service().Script(ServiceAction::TimestampExpired().WithoutDate()); }, nullptr, true,
     Nothing, nullptr, "响应头不包含 Date 字段"},
    {"expired timestamp with a Date past 2262",
     [](ChainWorld& w) { w.Service().Script(ServiceAction::TimestampExpired().WithDate("Sun, 06 Nov 2611 08:49:37 GMT")); },
     nullptr, true, Nothing, nullptr, "Date 头得到的偏移过大"},
    {"version text naming a path outside the cache", nullptr,
     [](ChainWorld& w) { PointBaseVersionAt(w, "../../outside"); }, true,
     [](ChainWorld& w) { PointBaseVersionAt(w, ChainWorld::CdnBaseVersion); }, "1425", "answered an invalid version text"},
    {"rollback to an older signed version", nullptr,
     [](ChainWorld& w) { PointBaseVersionAt(w, ChainWorld::BuiltinBaseVersion); }, true,
     [](ChainWorld& w) { PointBaseVersionAt(w, ChainWorld::CdnBaseVersion); }, "1425", "refusing to roll back"},
    {"damaged save file",
     [](ChainWorld&) {
         fs::create_directories(Platform::App::Application::persistentDataPath());
         WriteText(Platform::App::Application::persistentDataPath() / "SaveFile.json", "{ damaged");
     },
     nullptr, false, nullptr, nullptr, "SaveFile.json.corrupt"},
    {"corrupt cached manifest", nullptr,
     [](ChainWorld&) {
         WriteText(CacheRoot() / "BasePackage" /
                       Platform::Packages::PackageFileNames::ManifestFile("BasePackage", ChainWorld::CdnBaseVersion),
                   "{ damaged");
     },
     false, nullptr, nullptr, "cached manifest refused"},
    {"redirect from https to plain http",
     [](ChainWorld& w) {
         CdnFault redirect = FaultOn(CdnFaultKind::Redirect, BundleOf(w, "Assets/Res/Data/Extra.bin"));
         redirect.host = TestSupport::CdnHost::Main;
         redirect.location = StartPlainHost();
         w.Cdn().AddFault(redirect);
     },
     nullptr, false, nullptr, nullptr, "HTTP 302"},  // and the plain host saw nothing (checked at the end)
    {"bad manifest signature", [](ChainWorld& w) { w.Cdn().AddFault(FaultOn(CdnFaultKind::Corrupt, ".sig")); },
     nullptr, true, ClearCdnFaults, "1425", "refused"},
    {"signed manifest naming a path outside the cache", nullptr,
     [](ChainWorld& w) {
         const std::string sha(64, 'a');
         w.PublishBaseManifestText(
             "hostile", R"({"package":"BasePackage","version":"hostile","sequence":99,"folders":["1.2.0/Android"],)"
                        R"("bundles":[{"fileName":"../../)" + sha + R"(.bundle","size":1,"sha256":")" + sha +
                            R"(","assets":["Assets/../../etc/passwd"]}]})");
     },
     true, [](ChainWorld& w) { PointBaseVersionAt(w, ChainWorld::CdnBaseVersion); }, "1425",
     "invalid bundle file name"},
    {"app killed in mid-download",
     [](ChainWorld& w) {
         CdnFault slow = FaultOn(CdnFaultKind::Throttle, BundleOf(w, "Assets/Res/Data/Extra.bin"));
         slow.bytesPerSecond = 8 * 1024;
         w.Cdn().AddFault(slow);
     },
     nullptr, false, ClearCdnFaults, nullptr, "stale temporary file", true},
    // Each app version has a base folder of its own, numbered from 1 again by the
    // package tool; the device adopted publish 2 of the old app's folder.
    {"app update to a new base folder whose first publish is 1", nullptr,
     [](ChainWorld& w) { w.UpdateApp("1.2.1"); }, false, nullptr, nullptr,
     "manifest version 2024-06-01-1200 adopted", false, true},
    // Whitelisted devices fetch from the Pre folders, published more often.
    {"leaving the whitelist with Pre published higher",
     [](ChainWorld& w) {
         w.PublishWhitelistFolders(5);
         w.SetWhitelisted(true);
     },
     [](ChainWorld& w) { w.SetWhitelisted(false); }, false, nullptr, nullptr,
     "manifest version 2024-05-02-1830 adopted", false, true},
    {"cached game scene with a flipped bit",
     [](ChainWorld& w) {
         w.CdnBase()["Assets/Scenes/AppScene.scene"] =
             R"({"name": "AppScene", "objects": [{"id": 1, "name": "GameRoot", "components": [)"
             R"({"type": "SampleGame.GameEntry", "fields": {"greeting": "the updated game"}}]}]})";
     },
     [](ChainWorld& w) {
         const fs::path file =
             CacheRoot() / "BasePackage" / (ChainWorld::BundleFileOf(w.CdnBase().at("Assets/Scenes/AppScene.scene")));
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         bytes.seekp(5);
         bytes.put('#');
     },
     true, Nothing, "1425", "资源文件损坏，重试将重新下载"},
};

std::string ErrorLines(ChainWorld& world) {
    std::string text;
    for (const auto& line : world.Log().Lines(Platform::Engine::LogLevel::Error)) text += line.substr(0, 300) + "\n";
    return text;
}

// The device's base folder gets a newer publish, which it adopts; then the
// folder serves its older manifest again, which the device refuses until the
// newer one is back.
void ReplayAnOlderManifest(ChainWorld& world) {
    const fs::path versionFile =
        world.BaseCdnFolder() / Platform::Packages::PackageFileNames::VersionFile("BasePackage");
    std::string older;
    std::ifstream(versionFile) >> older;
    const std::string newer = world.PublishNewerBase();
    world.Restart();
    ASSERT_TRUE(world.RunUntilGameScene()) << "the newer publish; errors:\n" << ErrorLines(world);
    EXPECT_GT(world.CountLog("manifest version " + newer + " adopted"), 0);
    PointBaseVersionAt(world, older);
    world.Restart();
    ASSERT_TRUE(world.RunUntil([&] { return world.DialogVisible() || world.GameSceneLoaded(); }, 4000));
    ASSERT_TRUE(world.DialogVisible()) << "the older manifest " << older << " was taken";
    EXPECT_GT(world.CountLog("refusing to roll back"), 0);
    PointBaseVersionAt(world, newer);
    world.Click("Retry");
    ASSERT_TRUE(world.RunUntil([&] { return world.GameSceneLoaded(); }, 4000))
        << "no game after Retry; errors:\n" << ErrorLines(world);
}

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultMatrix : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultMatrix, EndsInTheGameSceneWithNothingCorruptedAndNoSecretShown) {
    const FaultCase& c = GetParam();
    struct EndFaults {
        ~EndFaults() {
            if (plainHost) {
                EXPECT_EQ(plainHost->RequestCount(), 0) << "a request went out in the clear";
            }
            plainHost.reset();
            fullDisk.reset();
            StopOtherLauncher();
        }
    } endFaults;
    ChainWorld world;
    if (c.before) c.before(world);
    world.Start();
    if (c.killedMidDownload) {
        const auto downloading = [&] { return world.UpText() == Text("Common/Hotfix/Downloading"); };
        ASSERT_TRUE(world.RunUntil(downloading, 4000)) << "the download never ran";
        // What a killed process leaves: its download in flight, not yet verified.
        const fs::path partial = CacheRoot() / "BasePackage" / ".partial";
        fs::create_directories(partial);
        WriteText(partial / "left-by-a-killed-download.tmp", "half a file");
        c.removeFault(world);
        world.Restart();
    }
    if (c.afterFirstGame) {
        ASSERT_TRUE(world.RunUntilGameScene()) << "the first start";
        c.afterFirstGame(world);
        world.Restart();
    }
    const auto settled = [&] { return world.DialogVisible() || world.GameSceneLoaded(); };
    ASSERT_TRUE(world.RunUntil(settled, 4000)) << "neither a dialog nor the game";
    if (c.endsInDialog) {
        ASSERT_TRUE(world.DialogVisible()) << "the fault went unnoticed";
        EXPECT_FALSE(world.GameSceneLoaded());
        if (c.dialogTitleTerm) {
            EXPECT_EQ(world.DialogTitle(), Text(c.dialogTitleTerm));
        }
        EXPECT_GT(world.CountLog(c.logged), 0) << c.logged;
        c.removeFault(world);
        // A fault both packages' paths meet can open the dialog once more after the
        // first Retry (the other path's failure arrives later): the user presses Retry again.
        for (int presses = 0; presses < 3 && world.DialogVisible(); ++presses) {
            world.Click("Retry");
            ASSERT_TRUE(world.RunUntil(settled, 4000)) << "neither a dialog nor the game after Retry";
        }
    }
    ASSERT_TRUE(world.RunUntil([&] { return world.GameSceneLoaded(); }, 4000))
        << "no game after Retry; errors:\n" << ErrorLines(world);
    if (!c.endsInDialog) {
        EXPECT_GT(world.CountLog(c.logged), 0) << c.logged;
    }
    if (c.thenReplayAnOlderManifest) ReplayAnOlderManifest(world);
    ExpectSoundCache();
    for (const auto& line : world.Log().AllLines()) {
        EXPECT_EQ(line.find("loopback-secret"), std::string::npos) << line.substr(0, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

}  // namespace
}  // namespace ChainTest
