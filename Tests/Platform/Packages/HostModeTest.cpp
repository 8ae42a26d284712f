// Host mode against the stand-in CDN over HTTPS on loopback: version requests,
// signed manifest updates, verified downloads with retries and failover, and
// what a killed download leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "Platform/Engine/EngineCore.h"
#include "Platform/Engine/Log.h"
#include "Platform/Net/HttpTransfer.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/PackageManager.h"
#include "Platform/Packages/Sha256.h"
#include "Tests/Platform/Packages/PackageFixtures.h"
#include "Tests/Support/MainThreadPump.h"
#include "Tests/Support/StandInCdn.h"
#include "Tests/Support/TestCertificates.h"

namespace {

using namespace Platform::Packages;
using namespace PackageTests;
using TestSupport::CdnFault;
using TestSupport::CdnFaultKind;
using TestSupport::CdnHost;

// Bounds each single wait, not a whole test.
constexpr auto Limit = std::chrono::seconds(20);

template <class Op>
bool Await(const std::shared_ptr<Op>& op) {
    // False covers both a failed operation and one that ran out of time, so tests that expect a
    // refusal also look at the error text.
    return TestSupport::PumpUntil([&] { return op->IsDone(); }, Limit) && op->Succeeded();
}

// The text of a.txt is the same in both versions, so its built-in bundle still serves version 2
// and only b.txt and c.txt need fetching.
const AssetTable Version1 = {{"Assets/a.txt", "alpha"}, {"Assets/b.txt", "bravo"}};
// One changed asset, one added.
const AssetTable Version2 = {{"Assets/a.txt", "alpha"}, {"Assets/b.txt", "bravo, second edition"},
                             {"Assets/c.txt", "charlie"}};

// Gives each test its own folders, certificates, signing keys and content server. The package
// manager and the CA bundle are static state shared by the whole process, so SetUp and TearDown
// have to put both back in order.
class HostModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        PackageManager::Reset();
        PackageManager::Initialize();
        // The server uses certificates made for this test, so the client must be told their CA
        // before its first HTTPS request.
        Platform::Net::HttpTransfer::SetCaBundle(certificates.caFile.string());
        cdn = std::make_unique<TestSupport::StandInCdn>(certificates);
        cdn->Mount("/Android", temp / "cdn");
    }

    void TearDown() override {
        // Packages go first, while the server still exists. The zero-length pump then runs before
        // the server is destroyed, and the CA bundle is cleared last so that later tests do not
        // inherit a file from this scratch folder.
        PackageManager::Reset();
        TestSupport::PumpFor(std::chrono::milliseconds(0));
        cdn.reset();
        Platform::Net::HttpTransfer::SetCaBundle(std::nullopt);
    }

    // Leaves addressFolder at its default; the tests about publishing folders set it on the
    // returned copy.
    HostParameters Host(bool useBuiltin = true) const {
        HostParameters parameters;
        parameters.useBuiltin = useBuiltin;
        // Both hosts carry the path mounted in SetUp, so the main and the backup address lead to
        // the same files.
        parameters.remote = std::make_shared<TestRemoteServices>(cdn->BaseUrl(CdnHost::Main) + "/Android",
                                                                 cdn->BaseUrl(CdnHost::Backup) + "/Android");
        parameters.manifestPublicKeyHex = keys.PublicKeyHex();
        parameters.builtinFolder = temp / "builtin";
        parameters.cacheFolder = temp / "cache";
        return parameters;
    }

    // A fresh process's view: a new manager and package over the same folders.
    std::shared_ptr<ResourcePackage> StartPackage(bool useBuiltin = true) {
        PackageManager::Reset();
        PackageManager::Initialize();
        auto package = PackageManager::CreatePackage("BasePackage");
        EXPECT_TRUE(Await(package->InitializeAsync(Host(useBuiltin))));
        return package;
    }

    // Version 1 built in, version 2 on the CDN, the package updated to 2.
    std::shared_ptr<ResourcePackage> UpdatedToVersion2() {
        BuildPackage("BasePackage", "1", Version1, temp.Path(), temp / "builtin", keys.secretKey);
        // Kept because BundleOf looks file names up in it; a test that builds its packages by hand
        // must assign it too before calling BundleOf.
        manifest2 = BuildPackage("BasePackage", "2", Version2, temp.Path(), temp / "cdn", keys.secretKey);
        auto package = StartPackage();
        EXPECT_TRUE(Await(package->UpdatePackageManifestAsync("2")));
        return package;
    }

    std::string BundleOf(const std::string& location) const {
        // The lookup result is dereferenced unchecked, so the location has to be an asset of the
        // manifest last stored in manifest2.
        return manifest2.FindBundleForAsset(location)->fileName;
    }

    // Returns one entry per request, repeats included, so the list shows both how many attempts
    // were made and in which order the hosts were tried. Matching by suffix lets callers pass a
    // bare file name.
    std::vector<CdnHost> HostsAsked(const std::string& pathSuffix) const {
        std::vector<CdnHost> hosts;
        for (const auto& request : cdn->Requests()) {
            if (request.path.ends_with(pathSuffix)) hosts.push_back(request.host);
        }
        return hosts;
    }

    bool CacheHolds(const std::string& fileName) const { return fs::exists(temp / "cache" / fileName); }
    int BundlesInCache() const {
        const auto names = FilesIn(temp / "cache");
        // A temporary download has further text after ".bundle" in its name, ending in ".part", so
        // it does not count as an arrived bundle.
        return static_cast<int>(std::count_if(names.begin(), names.end(), [](const auto& name) { return name.ends_with(".bundle"); }));
    }
    std::vector<std::string> PartialFiles() const { return FilesIn(temp / "cache" / ".partial"); }

    // Order matters: certificates are written under temp and the server is built from the
    // certificates. Members are destroyed in reverse order, so the folder outlives what was built
    // on it.
    TestSupport::ScratchFolder temp{"packages-test"};
    TestSupport::TestCertificates certificates = TestSupport::TestCertificates::Create(temp / "certs");
    Build::PackageKeyPair keys = Build::PackageKeys::Generate();
    std::unique_ptr<TestSupport::StandInCdn> cdn;
    PackageManifest manifest2;
};

TEST_F(HostModeTest, RoundTripFetchesExactlyTheChangedAndAddedFiles) {
    BuildPackage("BasePackage", "1", Version1, temp.Path(), temp / "builtin", keys.secretKey);
    manifest2 = BuildPackage("BasePackage", "2", Version2, temp.Path(), temp / "cdn", keys.secretKey);
    auto package = StartPackage();
    EXPECT_EQ(package->GetPackageVersion(), "1");
    EXPECT_EQ(package->CreateResourceDownloader(10, 3)->TotalDownloadCount(), 0) << "version 1 is all built in";

    auto version = package->RequestPackageVersionAsync();
    ASSERT_TRUE(Await(version)) << version->Error();
    EXPECT_EQ(version->PackageVersion(), "2");
    const auto versionRequests = cdn->Requests();
    // A single request means the main host's answer was enough and the backup was not asked. The
    // "t=" query comes with the default argument; the next test turns it off.
    ASSERT_EQ(versionRequests.size(), 1u);
    EXPECT_TRUE(versionRequests[0].query.starts_with("t=")) << versionRequests[0].query;

    auto update = package->UpdatePackageManifestAsync(version->PackageVersion());
    ASSERT_TRUE(Await(update)) << update->Error();
    EXPECT_EQ(package->GetPackageVersion(), "2");

    auto downloader = package->CreateResourceDownloader(10, 3);
    std::vector<std::string> expected = {BundleOf("Assets/b.txt"), BundleOf("Assets/c.txt")};
    auto names = downloader->FileNames();
    // The test does not depend on the order in which the downloader lists its files, so both sides
    // are sorted before comparing.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    // The bundle sizes equal the raw text sizes: 21 bytes for b.txt plus 7 for c.txt gives 28.
    EXPECT_EQ(downloader->TotalDownloadBytes(),
              static_cast<std::int64_t>(Version2.at("Assets/b.txt").size() + Version2.at("Assets/c.txt").size()));

    std::vector<DownloadUpdateData> updates;
    // Set before BeginDownload so that no update is missed; creating a downloader does not start
    // it, as the None status below confirms.
    downloader->SetDownloadUpdateCallback([&](const DownloadUpdateData& data) { updates.push_back(data); });
    EXPECT_EQ(downloader->Status(), Platform::Engine::OperationStatus::None);
    downloader->BeginDownload();
    ASSERT_TRUE(Await(downloader)) << downloader->Error();
    ASSERT_FALSE(updates.empty());
    // The last update must report the finished state: both files, all 28 bytes and a progress of
    // exactly 1.
    EXPECT_EQ(updates.back().Progress, 1.0f);
    EXPECT_EQ(updates.back().CurrentDownloadCount, 2);
    EXPECT_EQ(updates.back().CurrentDownloadBytes, downloader->TotalDownloadBytes());

    for (const auto& [location, bytes] : Version2) {
        // Reads across both sources: a.txt from the built-in folder, the other two from the cache.
        EXPECT_EQ(package->LoadRawFileSync(location).GetRawFileText(), bytes) << location;
    }
    EXPECT_EQ(cdn->CountRequests(BundleOf("Assets/a.txt")), 0) << "unchanged files come from the built-in folder";

    // The next start adopts the cached version 2 and has nothing to fetch.
    cdn->ClearRequests();
    auto restarted = StartPackage();
    EXPECT_EQ(restarted->GetPackageVersion(), "2");
    EXPECT_EQ(restarted->CreateResourceDownloader(10, 3)->TotalDownloadCount(), 0);
    EXPECT_EQ(restarted->LoadRawFileSync("Assets/c.txt").GetRawFileText(), "charlie");
    // The request log was cleared before the restart, so this covers initialization, the download
    // check and the load: none of them contacted a host.
    EXPECT_TRUE(cdn->Requests().empty());
}

TEST_F(HostModeTest, VersionRequestWithoutTimeTicksAndRefusingABadVersionText) {
    // The version file alone is enough here, since asking for the version does not fetch a
    // manifest. Its trailing newline must not end up in the version, so "7\n" is read as "7".
    WriteFile(temp / "cdn" / "BasePackage.version", "7\n");
    auto package = StartPackage(false);
    EXPECT_EQ(package->GetPackageVersion(), "") << "no built-in files and an empty cache";
    auto version = package->RequestPackageVersionAsync(false);
    ASSERT_TRUE(Await(version)) << version->Error();
    EXPECT_EQ(version->PackageVersion(), "7");
    EXPECT_EQ(cdn->Requests().at(0).query, "");

    // The version becomes part of file names such as BasePackage_2.manifest, so text with path
    // separators has to be refused when it is read, before a name is formed from it.
    WriteFile(temp / "cdn" / "BasePackage.version", "../../x");
    auto bad = package->RequestPackageVersionAsync();
    EXPECT_FALSE(Await(bad));
    EXPECT_NE(bad->Error().find("invalid version text"), std::string::npos) << bad->Error();
}

TEST_F(HostModeTest, ManifestsWithABadSignatureOrUnsafeNamesAreRefused) {
    BuildPackage("BasePackage", "1", Version1, temp.Path(), temp / "builtin", keys.secretKey);
    const auto strangerKeys = Build::PackageKeys::Generate();
    // A complete package whose only flaw is the signing key, so the refusal can come from nothing
    // but the signature check.
    BuildPackage("BasePackage", "2", Version2, temp.Path(), temp / "cdn", strangerKeys.secretKey);
    // Signed with the right key further down, so it passes the signature check and must be stopped
    // by the check on bundle names. Its size and hash fit the content "x", which leaves the name
    // as the reason for refusal.
    const std::string climbing = R"({"package":"BasePackage","version":"3","sequence":9,"folders":[],"bundles":[{"fileName":"../../x",)"
                                 R"("size":1,"sha256":")" + Sha256::Hex("x") + R"(","assets":["Assets/x"]}]})";
    Build::PackageBuilder::PublishManifestText("BasePackage", "3", climbing, keys.secretKey, temp / "cdn");
    auto package = StartPackage();

    struct Case {
        std::string version;
        std::string expected;
    };
    // The third case fails on the requested version itself; no such manifest was published.
    for (const Case& c : {Case{"2", "signature"}, Case{"3", "invalid bundle file name \"../../x\""},
                          Case{"../3", "invalid package version"}}) {
        Platform::Engine::LogCapture log;
        auto update = package->UpdatePackageManifestAsync(c.version);
        EXPECT_FALSE(Await(update)) << c.version;
        EXPECT_NE(update->Error().find(c.expected), std::string::npos) << update->Error();
        EXPECT_EQ(package->GetPackageVersion(), "1") << "the adopted manifest stays";
    }
    EXPECT_EQ(FilesIn(temp / "cache"), std::vector<std::string>{}) << "nothing refused reached the cache";
    // Seen from the cache folder, "../../x" leads to the parent of the scratch folder; the scratch
    // folder itself is checked as well.
    EXPECT_FALSE(fs::exists(temp / "x"));
    EXPECT_FALSE(fs::exists(temp.Path().parent_path() / "x"));
}

// A content server can serve any signed manifest of the package; only those
// published for the folder asked for, and no older than the last adopted, count.
TEST_F(HostModeTest, ManifestsOfAnotherFolderOrAnOlderPublishAreRefused) {
    const std::vector<std::string> here = {"Android"};
    // Publish numbers are counted per output folder, not per version: the built-in folder and the
    // CDN folder each start at 1, so versions 1 and 2 both carry number 1 and version 3 carries 2.
    BuildPackage("BasePackage", "1", Version1, temp.Path(), temp / "builtin", keys.secretKey, here);  // publish 1
    BuildPackage("BasePackage", "2", Version1, temp.Path(), temp / "cdn", keys.secretKey, here);      // publish 1
    BuildPackage("BasePackage", "3", Version2, temp.Path(), temp / "cdn", keys.secretKey, here);      // publish 2
    const auto foreign = BuildPackage("BasePackage", "9", Version2, temp.Path(), temp / "cdn", keys.secretKey, {"iOS"});
    // With number 3 this manifest is newer than the one adopted below, so its age cannot be the
    // reason for refusing it; that leaves the folder.
    EXPECT_EQ(foreign.Sequence(), 3);
    auto parameters = Host();
    parameters.addressFolder = "Android";
    // Captures parameters by reference, so a change to addressFolder made later applies from the
    // next start.
    auto start = [&] {
        PackageManager::Reset();
        PackageManager::Initialize();
        auto package = PackageManager::CreatePackage("BasePackage");
        EXPECT_TRUE(Await(package->InitializeAsync(parameters)));
        return package;
    };
    auto package = start();
    ASSERT_TRUE(Await(package->UpdatePackageManifestAsync("3")));

    struct Case {
        std::string version;
        std::string expected;
    };
    // The 2 in these messages is the publish number of version 3, not a version. Versions 2 and 1
    // both have number 1, and 1 < 2. Version 1 was published to the built-in folder only, so the
    // rule applies to a manifest found there too.
    const Case refused[] = {{"2", "older than the adopted 2"}, {"1", "older than the adopted 2"},
                            {"9", "published for \"iOS\", not for \"Android\""}};
    for (int run = 0; run < 2; ++run) {  // the second time as a new process over the same cache
        for (const Case& c : refused) {
            auto update = package->UpdatePackageManifestAsync(c.version);
            EXPECT_FALSE(Await(update)) << c.version;
            EXPECT_NE(update->Error().find(c.expected), std::string::npos) << update->Error();
            EXPECT_EQ(package->GetPackageVersion(), "3");
        }
        package = start();
        EXPECT_EQ(package->GetPackageVersion(), "3") << "the cached manifest is still adopted";
    }

    // A deliberate rollback is a new publish of the old content.
    const auto rollback = BuildPackage("BasePackage", "4", Version1, temp.Path(), temp / "cdn", keys.secretKey, here);
    // The old content now carries number 4, above the adopted 2, so it passes. Number 3 went to
    // the iOS publish, and the gap does no harm.
    EXPECT_EQ(rollback.Sequence(), 4);
    EXPECT_TRUE(Await(package->UpdatePackageManifestAsync("4")));

    // A manifest cached for another folder (the whitelist changed) is fetched again rather than trusted.
    parameters.addressFolder = "AndroidPre";
    package = start();
    // The built-in manifest names only Android as well, yet the package starts with it: the folder
    // rule that rejects the cached manifest does not keep the built-in one from being used.
    EXPECT_EQ(package->GetPackageVersion(), "1") << "only the built-in manifest is left to start with";
}

// A cache an earlier release wrote holds one number beside its adopted manifest:
// the number keeps protecting every folder that manifest names, and the next
// adoption rewrites it per folder, atomically and only ever raised. A damaged
// record counts as none for its folder.
TEST_F(HostModeTest, AnEarlierReleasesOneNumberRecordKeepsProtectingAndIsRewrittenPerFolder) {
    // Every manifest in this test names both folders, so the folder check passes throughout and
    // the publish number alone decides.
    const std::vector<std::string> both = {"Android", "AndroidPre"};
    BuildPackage("BasePackage", "1", Version1, temp.Path(), temp / "builtin", keys.secretKey, both);  // publish 1
    BuildPackage("BasePackage", "2", Version1, temp.Path(), temp / "cdn", keys.secretKey, both);      // publish 1
    BuildPackage("BasePackage", "3", Version2, temp.Path(), temp / "cdn", keys.secretKey, both);      // publish 2
    auto parameters = Host();
    auto start = [&](const char* folder) {
        parameters.addressFolder = folder;
        PackageManager::Reset();
        PackageManager::Initialize();
        auto package = PackageManager::CreatePackage("BasePackage");
        EXPECT_TRUE(Await(package->InitializeAsync(parameters)));
        return package;
    };
    ASSERT_TRUE(Await(start("Android")->UpdatePackageManifestAsync("3")));
    const fs::path record = temp / "cache" / PackageFileNames::SequenceFile("BasePackage");
    // Replaces the per-folder record just written by the adoption with the bare number of the old
    // format.
    WriteFile(record, "2\n");  // what the earlier release wrote on adopting 3

    // AndroidPre never adopted anything itself. It is protected because the cached manifest names
    // it, so the old number 2 counts for it too.
    for (const char* folder : {"AndroidPre", "Android"}) {
        auto package = start(folder);
        EXPECT_EQ(package->GetPackageVersion(), "3") << folder;
        auto older = package->UpdatePackageManifestAsync("2");
        EXPECT_FALSE(Await(older)) << folder;
        EXPECT_NE(older->Error().find("older than the adopted 2 from \"" + std::string(folder) + "\""),
                  std::string::npos)
            << older->Error();
        // The record must also stay in the old format here, or the second pass would no longer
        // test that format.
        EXPECT_EQ(ReadFile(record), "2\n") << "a refusal writes nothing";
    }
    BuildPackage("BasePackage", "4", Version2, temp.Path(), temp / "cdn", keys.secretKey, both);  // publish 3
    auto package = start("Android");
    ASSERT_TRUE(Await(package->UpdatePackageManifestAsync("4")));
    // Adopting publish 3 raises the entry of the folder in use from 2 to 3, while AndroidPre takes
    // over the old number 2 unchanged.
    EXPECT_EQ(ReadFile(record), "{\"folders\":{\"Android\":3,\"AndroidPre\":2}}\n");
    EXPECT_EQ(FilesIn(temp / "cache").size(), 8u) << "manifests 3 and 4 with hash and signature, the version and "
                                                     "the record; no temporary file left";

    {
        // One damaged entry: its folder starts fresh, the other keeps its protection.
        WriteFile(record, R"({"folders":{"Android":"three","AndroidPre":2}})");
        // The capture has to exist before the start, because the warning is logged while the
        // package initializes.
        Platform::Engine::LogCapture log;
        package = start("Android");
        EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Warning, "holds no publish sequence for \"Android\""));
        EXPECT_TRUE(Await(package->UpdatePackageManifestAsync("2")));
        // Android has no valid number left, so publish 1 is accepted and recorded. The manifest
        // names AndroidPre too, but that entry stays at 2, since 1 would lower it.
        EXPECT_EQ(ReadFile(record), "{\"folders\":{\"Android\":1,\"AndroidPre\":2}}\n");
        package = start("AndroidPre");
        // The fallback is again the built-in version 1. It also has number 1, so the record that
        // shuts out the cached manifest does not shut out the built-in one.
        EXPECT_EQ(package->GetPackageVersion(), "1") << "the cached publish 1 is older than AndroidPre's 2";
        auto older = package->UpdatePackageManifestAsync("2");
        EXPECT_FALSE(Await(older));
        EXPECT_NE(older->Error().find("older than the adopted 2 from \"AndroidPre\""), std::string::npos)
            << older->Error();
    }
    // A record damaged as a whole counts as none for every folder.
    for (const char* damaged : {"garbage", "", "-5", "99999999999999999999", R"({"folders":[3]})", "{\"folders\":"}) {
        SCOPED_TRACE(damaged);
        WriteFile(record, damaged);
        fs::remove(temp / "cache" / PackageFileNames::VersionFile("BasePackage"));  // so "2" is adopted anew
        package = start("AndroidPre");
        EXPECT_TRUE(Await(package->UpdatePackageManifestAsync("2")));
        // Only the folder in use gets an entry. Android is missing although the manifest names it,
        // because there was no readable number to carry over.
        EXPECT_EQ(ReadFile(record), "{\"folders\":{\"AndroidPre\":1}}\n");
    }
}

TEST_F(HostModeTest, ManifestUpdatesOfOnePackageRunOneAtATime) {
    BuildPackage("BasePackage", "2", Version1, temp.Path(), temp / "cdn", keys.secretKey);
    BuildPackage("BasePackage", "3", Version2, temp.Path(), temp / "cdn", keys.secretKey);
    auto package = StartPackage(false);
    // Slows the first manifest once, so that the second update would overtake it if the two ran
    // side by side.
    cdn->AddFault({CdnFaultKind::Throttle, std::nullopt, "BasePackage_2.manifest", 500, 2 * 1024, 1});
    auto first = package->UpdatePackageManifestAsync("2");
    auto second = package->UpdatePackageManifestAsync("3");
    // Waits for the second update alone; the first must have finished by then without being
    // awaited.
    ASSERT_TRUE(Await(second)) << second->Error();
    EXPECT_TRUE(first->Succeeded()) << "the first update ended before the second began";
    EXPECT_EQ(package->GetPackageVersion(), "3");
    std::vector<std::string> manifestPaths;
    for (const auto& request : cdn->Requests()) {
        if (request.path.ends_with(".manifest")) manifestPaths.push_back(request.path);
    }
    // Shows the sequence from the server's side: one request per manifest, in the order in which
    // the updates were asked for.
    EXPECT_EQ(manifestPaths, (std::vector<std::string>{"/Android/BasePackage_2.manifest", "/Android/BasePackage_3.manifest"}));
}

TEST_F(HostModeTest, TransientFailuresAreRetriedAndTheMainHostFailsOver) {
    // The arrange function installs a fault for the given bundle; expectedHosts lists the host of
    // each attempt in order.
    struct Case {
        const char* what;
        std::function<void(TestSupport::StandInCdn&, const std::string& bundle)> arrange;
        std::vector<CdnHost> expectedHosts;
    };
    // Each failed attempt moves on to the other host, so a fault that strikes n times leads to n +
    // 1 requests: one fault gives Main, Backup; two give Main, Backup, Main.
    const std::vector<Case> cases = {
        {"500 once, then good",
         [](auto& cdn, const std::string& bundle) { cdn.AddFault({CdnFaultKind::Status, {}, bundle, 500, 0, 1}); },
         {CdnHost::Main, CdnHost::Backup}},
        {"corrupted once",
         [](auto& cdn, const std::string& bundle) { cdn.AddFault({CdnFaultKind::Corrupt, {}, bundle, 0, 0, 1}); },
         {CdnHost::Main, CdnHost::Backup}},
        {"truncated twice",
         [](auto& cdn, const std::string& bundle) { cdn.AddFault({CdnFaultKind::Truncate, {}, bundle, 0, 0, 2}); },
         {CdnHost::Main, CdnHost::Backup, CdnHost::Main}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Without this the bundle fetched in the previous case would still be cached and there
        // would be nothing to download. The error_code form does not throw when the folder is
        // absent.
        fs::remove_all(temp / "cache", ec);
        auto package = UpdatedToVersion2();
        const std::string bundle = BundleOf("Assets/c.txt");
        // Cleared after the manifest update and before the new fault is set, so the recorded hosts
        // belong to the bundle download of this case alone.
        cdn->ClearFaults();
        cdn->ClearRequests();
        c.arrange(*cdn, bundle);
        auto downloader = package->CreateResourceDownloader(10, 3);
        downloader->BeginDownload();
        ASSERT_TRUE(Await(downloader)) << downloader->Error();
        EXPECT_EQ(HostsAsked(bundle), c.expectedHosts);
        EXPECT_EQ(package->LoadRawFileSync("Assets/c.txt").GetRawFileText(), "charlie");
        // The temporary files of the failed attempts must be gone too, not just that of the
        // successful one.
        EXPECT_EQ(PartialFiles(), std::vector<std::string>{});
    }
}

TEST_F(HostModeTest, AFileThatStaysBadFailsTheDownloaderAfterRetriesPlusOneAttempts) {
    for (const auto kind : {CdnFaultKind::Corrupt, CdnFaultKind::Truncate, CdnFaultKind::Status}) {
        SCOPED_TRACE(TestSupport::CdnFaultKindName(kind));
        std::error_code ec;
        fs::remove_all(temp / "cache", ec);
        auto package = UpdatedToVersion2();
        const std::string bad = BundleOf("Assets/c.txt");
        cdn->ClearFaults();
        cdn->ClearRequests();
        // The count of -1 keeps the fault in place for every attempt, unlike the limited counts of
        // the previous test.
        cdn->AddFault({kind, {}, bad, 503, 0, -1});
        auto downloader = package->CreateResourceDownloader(1, 3);
        downloader->BeginDownload();
        EXPECT_FALSE(Await(downloader));
        EXPECT_NE(downloader->Error().find(bad), std::string::npos) << downloader->Error();
        // Three retries come on top of the first try: 1 + 3 = 4 attempts, alternating between the
        // hosts and starting with the main one.
        EXPECT_NE(downloader->Error().find("4 attempts"), std::string::npos) << downloader->Error();
        EXPECT_EQ(HostsAsked(bad), (std::vector<CdnHost>{CdnHost::Main, CdnHost::Backup, CdnHost::Main, CdnHost::Backup}));
        EXPECT_FALSE(CacheHolds(bad)) << "nothing unverified enters the cache";
        EXPECT_EQ(PartialFiles(), std::vector<std::string>{});
        // The adopted manifest still lists the asset, so the load has to report that its file is
        // not there instead of returning a valid handle.
        auto handle = package->LoadRawFileSync("Assets/c.txt");
        EXPECT_FALSE(handle.IsValid());
        EXPECT_NE(handle.LastError().find("not downloaded"), std::string::npos) << handle.LastError();
    }
}

TEST_F(HostModeTest, ABodyLongerThanTheManifestSaysFailsEveryAttemptClearly) {
    auto package = UpdatedToVersion2();
    const std::string bundle = BundleOf("Assets/c.txt");
    // Written after the manifest was adopted, which still says 7 bytes. The new text begins with
    // those same 7 bytes, so a client that simply stopped reading there would get a matching hash;
    // the excess itself has to cause the failure.
    WriteFile(temp / "cdn" / bundle, "charlie and a good deal more than the manifest names");
    cdn->ClearRequests();
    auto downloader = package->CreateResourceDownloader(10, 1);
    downloader->BeginDownload();
    EXPECT_FALSE(Await(downloader));
    EXPECT_NE(downloader->Error().find("longer than the 7 bytes the manifest names"), std::string::npos)
        << downloader->Error();
    // One retry allows two attempts, and the failure counts as one worth retrying on the other
    // host.
    EXPECT_EQ(HostsAsked(bundle), (std::vector<CdnHost>{CdnHost::Main, CdnHost::Backup}));
    EXPECT_FALSE(CacheHolds(bundle));
    EXPECT_EQ(PartialFiles(), std::vector<std::string>{});
}

TEST_F(HostModeTest, ManySmallFilesArriveWithoutWaitingForFrames) {
    // A freed slot used to be refilled on the next frame, so this took at least
    // files / slots frames however fast the network was.
    constexpr int kFiles = 200;
    // With 200 files and 10 slots, refilling once per frame would need at least 200 / 10 = 20
    // frames; the check at the end demands fewer.
    constexpr int kSlots = 10;
    AssetTable songs;
    for (int i = 0; i < kFiles; ++i) songs["Assets/song" + std::to_string(i) + ".txt"] = "notes of song " + std::to_string(i);
    BuildPackage("BasePackage", "2", songs, temp.Path(), temp / "cdn", keys.secretKey);
    auto package = StartPackage(false);
    ASSERT_TRUE(Await(package->UpdatePackageManifestAsync("2")));

    Platform::Engine::Engine engine;
    auto downloader = package->CreateResourceDownloader(kSlots, 3);
    ASSERT_EQ(downloader->TotalDownloadCount(), kFiles);
    downloader->BeginDownload();
    // Not one frame passes while the files come in: slots refill, and verified
    // files enter the cache, on the download threads.
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    // Watches the cache folder instead of the downloader, whose counts advance only when frames
    // run, and none runs in this loop.
    while (BundlesInCache() < kFiles && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(BundlesInCache(), kFiles);
    // The frames only take the counts; the last count may still be on its way
    // to the main thread's queue, so a frame waits a little for it.
    int steps = 0;
    // Bounded by the number of files, so a count that never arrives ends in the failed check below
    // and not in an endless loop.
    while (steps < kFiles) {
        engine.Step(1.0f / 64.0f);
        ++steps;
        if (downloader->IsDone()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(downloader->Succeeded()) << downloader->Error() << " (" << downloader->CurrentDownloadCount() << " of "
                                         << kFiles << " files counted)";
    // The proof that frames do not pace the download: fewer than 20 were needed to take in the
    // counts of 200 files.
    EXPECT_LT(steps, kFiles / kSlots);
    EXPECT_EQ(downloader->CurrentDownloadCount(), kFiles);
    EXPECT_EQ(package->LoadRawFileSync("Assets/song199.txt").GetRawFileText(), "notes of song 199");
}

TEST_F(HostModeTest, WithTheMainHostDownEverythingComesFromTheFallback) {
    BuildPackage("BasePackage", "1", Version1, temp.Path(), temp / "builtin", keys.secretKey);
    manifest2 = BuildPackage("BasePackage", "2", Version2, temp.Path(), temp / "cdn", keys.secretKey);
    // Stopped before the package starts, so the version file, the manifest and the bundles all
    // have to come from the backup.
    cdn->StopHost(CdnHost::Main);
    auto package = StartPackage();
    auto version = package->RequestPackageVersionAsync();
    ASSERT_TRUE(Await(version)) << version->Error();
    ASSERT_TRUE(Await(package->UpdatePackageManifestAsync(version->PackageVersion())));
    auto downloader = package->CreateResourceDownloader(10, 3);
    downloader->BeginDownload();
    ASSERT_TRUE(Await(downloader)) << downloader->Error();
    EXPECT_EQ(package->LoadRawFileSync("Assets/b.txt").GetRawFileText(), "bravo, second edition");
    // The stopped host recorded nothing, and the backup served the bundle on the first request
    // that reached it.
    EXPECT_EQ(cdn->CountRequests("", CdnHost::Main), 0);
    EXPECT_EQ(cdn->CountRequests(BundleOf("Assets/c.txt"), CdnHost::Backup), 1);
}

TEST_F(HostModeTest, TwoDownloadersNeedingOneFileShareOneTransfer) {
    auto package = UpdatedToVersion2();
    const std::string shared = BundleOf("Assets/c.txt");
    cdn->ClearRequests();
    // The slow transfer keeps the file under way while the second downloader asks for it, which is
    // the situation to be tested.
    cdn->AddFault({CdnFaultKind::Throttle, {}, shared, 0, 8 * 1024, -1});
    auto everything = package->CreateResourceDownloader(10, 3);
    auto songs = package->CreateBundleDownloader({"Assets/c.txt", "Assets/unknown.txt"}, false, 10, 3);
    EXPECT_EQ(songs->TotalDownloadCount(), 1) << "an unknown location is skipped";
    everything->BeginDownload();
    songs->BeginDownload();
    ASSERT_TRUE(Await(everything)) << everything->Error();
    ASSERT_TRUE(Await(songs)) << songs->Error();
    // The server sees one request, yet both downloaders succeed and the second still counts the
    // file as its own.
    EXPECT_EQ(cdn->CountRequests(shared), 1);
    EXPECT_EQ(songs->CurrentDownloadCount(), 1);
}

TEST_F(HostModeTest, AKilledDownloadLeavesNoCorruptEntryAndTheNextRunFetchesOnlyWhatIsMissing) {
    auto package = UpdatedToVersion2();
    const std::string slow = BundleOf("Assets/c.txt");
    const std::string quick = BundleOf("Assets/b.txt");
    // Keeps the seven-byte file in transit while the other bundle finishes, so the downloader can
    // be dropped between the two.
    cdn->AddFault({CdnFaultKind::Throttle, {}, slow, 0, 4, -1});
    {
        auto downloader = package->CreateResourceDownloader(10, 3);
        downloader->BeginDownload();
        // A count of one means the quick bundle is in the cache and the slow one is still
        // arriving.
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] { return downloader->CurrentDownloadCount() == 1; }, Limit));
        EXPECT_EQ(PartialFiles().size(), 1u) << "the slow file streams into a temporary file";
    }  // the downloader is dropped midway: its transfer is cancelled
    // No pumping happens between the end of the scope and this check, so the temporary file must
    // be gone once the downloader has been destroyed.
    EXPECT_EQ(PartialFiles(), std::vector<std::string>{});
    EXPECT_TRUE(CacheHolds(quick));
    EXPECT_FALSE(CacheHolds(slow));

    // A process killed midway leaves its temporary files; the next start removes them.
    WriteFile(temp / "cache" / ".partial" / (slow + ".4242-0.part"), "half a fi");
    // An interrupted manifest write leaves its file in the cache folder itself, not under
    // .partial, so the cleanup at the start has to cover both places.
    WriteFile(temp / "cache" / ".BasePackage_3.manifest.tmp-Ab12Cd", "{\"pack");
    cdn->ClearFaults();
    cdn->ClearRequests();
    auto restarted = StartPackage();
    EXPECT_EQ(PartialFiles(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(temp / "cache" / ".BasePackage_3.manifest.tmp-Ab12Cd"));
    auto downloader = restarted->CreateResourceDownloader(10, 3);
    // The bundle finished before the interruption is still valid and is not listed again.
    EXPECT_EQ(downloader->FileNames(), std::vector<std::string>{slow});
    downloader->BeginDownload();
    ASSERT_TRUE(Await(downloader)) << downloader->Error();
    // Counting by the ".bundle" suffix catches a repeated fetch of any bundle, not only of the
    // slow one.
    EXPECT_EQ(cdn->CountRequests(".bundle"), 1);
    EXPECT_EQ(restarted->LoadRawFileSync("Assets/c.txt").GetRawFileText(), "charlie");
}

TEST_F(HostModeTest, ADamagedCachedBundleIsRefusedOnLoadAndFetchedAgain) {
    auto package = UpdatedToVersion2();
    auto downloader = package->CreateResourceDownloader(10, 3);
    downloader->BeginDownload();
    ASSERT_TRUE(Await(downloader));
    const std::string bundle = BundleOf("Assets/c.txt");
    // With the length unchanged, a size check alone would accept the file; the damage shows only
    // when the content is verified.
    WriteFile(temp / "cache" / bundle, "CHARLIE");  // same size, other bytes

    Platform::Engine::LogCapture log;
    auto handle = package->LoadRawFileSync("Assets/c.txt");
    EXPECT_FALSE(handle.IsValid());
    EXPECT_NE(handle.LastError().find("damaged"), std::string::npos) << handle.LastError();
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Warning, "damaged cached bundle"));
    // The failed load also removes the file. That is what makes the next downloader see the bundle
    // as missing and list it again.
    EXPECT_FALSE(CacheHolds(bundle));

    auto again = package->CreateResourceDownloader(10, 3);
    EXPECT_EQ(again->FileNames(), std::vector<std::string>{bundle});
    again->BeginDownload();
    ASSERT_TRUE(Await(again));
    EXPECT_EQ(package->LoadRawFileSync("Assets/c.txt").GetRawFileText(), "charlie");
}

TEST_F(HostModeTest, InitializationRefusesMissingServicesAndBadKeys) {
    // Created directly, since StartPackage expects initialization to succeed. SetUp has already
    // initialized the manager.
    auto package = PackageManager::CreatePackage("BasePackage");
    auto noRemote = Host();
    noRemote.remote.reset();
    auto failed = package->InitializeAsync(noRemote);
    EXPECT_FALSE(Await(failed));
    EXPECT_NE(failed->Error().find("needs remote services"), std::string::npos) << failed->Error();

    auto badKey = Host();
    badKey.manifestPublicKeyHex = "not a key";
    // Tried again on the same package: a refused initialization must not block a later one, and
    // the valid parameters at the end have to succeed after two failures.
    failed = package->InitializeAsync(badKey);
    EXPECT_FALSE(Await(failed));
    EXPECT_NE(failed->Error().find("public key"), std::string::npos) << failed->Error();

    ASSERT_TRUE(Await(package->InitializeAsync(Host())));
    EXPECT_EQ(package->PlayMode(), ResourcePlayMode::HostPlayMode);
}

}  // namespace
