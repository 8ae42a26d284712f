/*
 * Checks how a command line becomes DevServerOptions, then starts real DevServer objects on
 * loopback and talks to them over HTTPS. The fixture builds two signed packages and a
 * configuration file in a scratch folder and fills options_ with them. A test adjusts options_
 * first, because the server takes its options in the constructor, then reads the addresses and the
 * CA file from the running server and sends requests through clients that trust that CA. The
 * server's own counters confirm what reached it. Refusals show up as exceptions: UsageError from
 * parsing, std::runtime_error from construction.
 */
#include "Apps/DevServer/DevServer.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Tests/Support/FreeLoopbackPorts.h"
#include "Tests/Support/ScratchFolder.h"

namespace DevServerApp {
namespace {

namespace fs = std::filesystem;
using TestSupport::CdnFaultKind;
using TestSupport::CdnHost;
using TestSupport::ServiceAction;

// The fault switches may be repeated. Each one adds an entry to its list in command-line order,
// which is why the checks below can go by index.
TEST(DevServerOptionsTest, ParsesTheServingOptionsAndTheFaultSwitches) {
    const auto options = DevServerOptions::Parse(
        {"--packages=/p", "--config=/c.txt", "--app-version=1.2.0", "--lifetime=30", "--whitelist", "--auditor",
         "--force-version=2.0.0", "--api-main-down", "--cdn-main-down", "--service-clock-offset=-60000",
         "--service-fault=kind=status,status=503,times=2", "--service-fault=kind=expired,date=missing,host=backup",
         "--cdn-fault=kind=throttle,rate=1024,suffix=.bundle",
         "--cdn-fault=kind=status,status=404,host=backup,times=3"});
    EXPECT_EQ(options.packages, "/p");
    EXPECT_EQ(options.appVersion, "1.2.0");
    EXPECT_EQ(options.lifetime.count(), 30);
    EXPECT_TRUE(options.whitelist && options.auditor && options.apiMainDown && options.cdnMainDown);
    EXPECT_EQ(options.forceVersion, "2.0.0");
    // The minus sign has to survive parsing, so that a service clock can run behind as well as
    // ahead.
    EXPECT_EQ(options.serviceClockOffset.count(), -60000);

    ASSERT_EQ(options.serviceFaults.size(), 2u);
    EXPECT_EQ(options.serviceFaults[0].action.kind, ServiceAction::Kind::Status);
    EXPECT_EQ(options.serviceFaults[0].action.status, 503);
    EXPECT_EQ(options.serviceFaults[0].times, 2);
    // The word "expired" selects TimestampExpired, while "date=missing" fills a separate field of
    // the same action. Host and times belong to the surrounding fault instead.
    EXPECT_EQ(options.serviceFaults[1].action.kind, ServiceAction::Kind::TimestampExpired);
    EXPECT_EQ(options.serviceFaults[1].action.date, ServiceAction::DateMode::Missing);
    EXPECT_EQ(options.serviceFaults[1].host, ServiceFault::Host::Backup);

    ASSERT_EQ(options.cdnFaults.size(), 2u);
    EXPECT_EQ(options.cdnFaults[0].kind, CdnFaultKind::Throttle);
    EXPECT_EQ(options.cdnFaults[0].bytesPerSecond, 1024);
    EXPECT_EQ(options.cdnFaults[0].pathSuffix, ".bundle");
    EXPECT_EQ(options.cdnFaults[0].times, -1);  // every match
    EXPECT_EQ(options.cdnFaults[1].host, CdnHost::Backup);
    EXPECT_EQ(options.cdnFaults[1].times, 3);
}

// A port base stands for four consecutive ports, two for the API and then two for the CDN: 8440
// gives the API 8440 and 8441 and the CDN 8442 and 8443. Only the first of each pair is stored in
// the options.
TEST(DevServerOptionsTest, TakesAContentServerFolderAndFixedPorts) {
    const auto base = DevServerOptions::Parse({"--cdn-root=/cdn", "--config=/c", "--port-base=8440"});
    EXPECT_EQ(base.layout, DevServerOptions::Layout::ContentServer);
    EXPECT_EQ(base.packages, "/cdn");
    EXPECT_EQ(base.apiPort, 8440);
    EXPECT_EQ(base.cdnPort, 8442);

    const auto separate = DevServerOptions::Parse({"--packages=/p", "--config=/c", "--api-port=9000", "--cdn-port=9002"});
    EXPECT_EQ(separate.layout, DevServerOptions::Layout::PackageFolders);
    EXPECT_EQ(separate.apiPort, 9000);
    EXPECT_EQ(separate.cdnPort, 9002);
    // Without a port switch the optional stays empty, which is different from holding port 0.
    EXPECT_FALSE(DevServerOptions::Parse({"--packages=/p", "--config=/c"}).apiPort);
}

// The first list adds one bad switch at a time to a command line that parses by itself, so the
// refusal can only come from the added switch. The second list holds whole command lines, because
// there the fault lies in what is absent or in how switches combine.
TEST(DevServerOptionsTest, RefusesWhatItCannotServe) {
    const std::vector<std::string> base = {"--packages=/p", "--config=/c"};
    const std::vector<std::vector<std::string>> extras = {
        {"--lifetime=0"},
        {"--lifetime=99999"},
        {"--max-requests=many"},
        {"--service-fault=kind=later"},
        {"--service-fault=kind=status,status=700"},
        {"--service-fault=kind=drop,status=500"},  // a field the kind does not use
        {"--service-fault=kind=delay"},            // needs ms
        {"--service-fault=kind=status,times=0"},
        {"--cdn-fault=kind=throttle"},  // needs rate
        {"--cdn-fault=kind=status,host=edge"},
        {"--cdn-fault=kind=status,,times=1"},
        {"--cdn-fault=kind=status,kind=drop"},
        {"--whitelist=yes"},
        {"--fast"},
    };
    for (const auto& extra : extras) {
        // A fresh copy for each case keeps one bad switch from leaking into the next.
        auto args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_THROW(DevServerOptions::Parse(args), UsageError) << extra.front();
    }
    // The port limits follow from the last valid port, 65535. A base of 65533 would need 65533 to
    // 65536, and an API port of 65535 would need 65536 for its backup. An API on 9000 also takes
    // 9001, so a CDN on 9001 collides with it.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--packages=/p"},
             {"--config=/c"},
             {"--packages=/p", "--cdn-root=/q", "--config=/c"},
             {"--cdn-root=/q", "--config=/c", "--port-base=80"},        // needs privileges
             {"--cdn-root=/q", "--config=/c", "--port-base=65533"},     // four ports do not fit
             {"--cdn-root=/q", "--config=/c", "--api-port=65535"},      // nor two
             {"--cdn-root=/q", "--config=/c", "--api-port=9000", "--cdn-port=9001"},  // overlap
             {"--cdn-root=/q", "--config=/c", "--port-base=9000", "--cdn-port=9100"},
         }) {
        EXPECT_THROW(DevServerOptions::Parse(args), UsageError) << args.back();
    }
    // Help is accepted alone, although packages and configuration are otherwise required.
    EXPECT_TRUE(DevServerOptions::Parse({"--help"}).help);
    // An option's value may also follow as a separate argument instead of after an equals sign.
    const auto twoWords = DevServerOptions::Parse({"--packages", "/p", "--config", "/c", "--lifetime", "7"});
    EXPECT_EQ(twoWords.packages, "/p");
    EXPECT_EQ(twoWords.lifetime.count(), 7);
}

// Two small signed packages and a configuration text in a scratch folder.
class DevServerTest : public testing::Test {
protected:
    // Runs before each test on a new fixture object, so every test has its own folder, keys and
    // options. The source files must exist before BuildPackage is called on their folder.
    void SetUp() override {
        for (const char* package : {"BasePackage", "HotfixPackage"}) {
            const fs::path source = root_ / "sources" / package / "Assets/Res/Data";
            fs::create_directories(source);
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before the package is built from them.
            std::ofstream(source / "file.txt") << "bytes of " << package;
            BuildPackage(package, root_ / "packages" / package);
        }
        // The id and the secret must stay equal to those used in VersionCheck; otherwise its
        // signature would not match this configuration.
        std::ofstream(root_ / "Cfg.txt") << "ReleaseAppId = 4242\nReleaseAppSecret = \"test-secret\"\n";
        options_.packages = root_ / "packages";
        options_.config = root_ / "Cfg.txt";
        options_.workDir = root_ / "server";
        // Both limits leave room for the longest test here, which sends a dozen requests to one
        // server.
        options_.lifetime = std::chrono::seconds(60);
        options_.maxRequests = 50;
    }

    // The fixed version string is what the served .version files are expected to begin with. Tests
    // also call this to lay out a content server folder by hand.
    void BuildPackage(const std::string& package, const fs::path& out) const {
        Platform::Packages::Build::PackageBuilder::Build(
            {package, "2024-05-01-1000", root_ / "sources" / package, out, keys_.secretKey});
    }

    // The status of a GET, or 0 when no answer came.
    int StatusOf(const std::string& baseUrl, const fs::path& caFile, const std::string& path) const {
        auto client = ClientFor(baseUrl, caFile);
        const auto result = client.Get(path);
        // An httplib result is empty when the connection or the TLS handshake fails. Zero is no
        // HTTP status, so it cannot be mistaken for an answer.
        return result ? result->status : 0;
    }

    // Certificate checking stays on with the given CA file, so any answer also proves that the
    // server's certificate was signed by that CA. The timeouts turn a silent host into an empty
    // result instead of a hanging test.
    httplib::Client ClientFor(const std::string& baseUrl, const fs::path& caFile) const {
        httplib::Client client(baseUrl);
        client.set_ca_cert_path(caFile.string());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(std::chrono::seconds(5));
        client.set_read_timeout(std::chrono::seconds(5));
        return client;
    }

    // A version check signed the way the app signs it.
    httplib::Result VersionCheck(httplib::Client& client) const {
        // Milliseconds since the epoch, as text. The same string goes into the signature and the
        // header, since the signature covers the timestamp.
        const std::string timestamp = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         Platform::Engine::DeviceClock::UtcNow().time_since_epoch())
                                                         .count());
        const httplib::Headers headers = {
            {"Client-Sign", TestSupport::GameService::SignatureFor("4242", timestamp, "test-secret")},
            {"Client-Timestamp", timestamp},
            {"Client-App-Id", "4242"},
            {"Client-Route-Key", std::to_string(TestSupport::GameService::RouteKeyFor("device"))}};
        // The deviceId here is the text the route key above is computed from; change both
        // together.
        const std::string body = R"({"packetId": "2", "deviceId": "device", "version": "1.0.0", "gamerId": 0})";
        return client.Post("/open/100021", headers, body, "application/json");
    }

    // Declared first and therefore destroyed last, after the members that refer to paths in it.
    // Servers are locals of the test bodies, so they are gone before the folder is.
    TestSupport::ScratchFolder root_{"devserver-test"};
    Platform::Packages::Build::PackageKeyPair keys_ = Platform::Packages::Build::PackageKeys::Generate();
    DevServerOptions options_;
};

TEST_F(DevServerTest, ServesThePackagesWhereTheChainLooksAndNamesTheCdnHostsInItsReply) {
    DevServer server(options_);
    const ServerAddresses addresses = server.Addresses();
    EXPECT_NE(addresses.ToText().find("ca_file=" + addresses.caFile.string() + "\n"), std::string::npos);

    auto cdn = ClientFor(addresses.cdnMain, addresses.caFile);
    // The base package sits under the app version, in both the Android and the AndroidPre folder,
    // while the hotfix package sits under Music. One build of each package is enough for all these
    // paths in the default layout.
    for (const char* path : {"/1.0.0/Android/BasePackage.version", "/1.0.0/AndroidPre/BasePackage.version",
                             "/Music/Android/HotfixPackage.version"}) {
        const auto result = cdn.Get(path);
        ASSERT_TRUE(result) << path << ": " << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200) << path;
        // The version string is 15 characters long, and only that much of the body is compared.
        EXPECT_EQ(result->body.substr(0, 15), "2024-05-01-1000") << path;
    }

    auto api = ClientFor(addresses.apiUrl, addresses.caFile);
    const auto reply = VersionCheck(api);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200) << reply->body;
    const auto data = nlohmann::json::parse(reply->body)["data"];
    // The reply gives host and port without a scheme, so it is added before comparing with the
    // server's own address.
    EXPECT_EQ("https://" + data["cdnAddress"].get<std::string>(), addresses.cdnMain);
    EXPECT_EQ("https://" + data["cdnBackupAddress"].get<std::string>(), addresses.cdnBackup);
    EXPECT_EQ(data["forceVersion"], "1.0.0");

    // The three CDN requests were all for .version files, so the bundle counter must stay at zero.
    const RequestCounts counts = server.Counts();
    EXPECT_EQ(counts.versionChecks, 1);
    EXPECT_EQ(counts.versionChecksAccepted, 1);
    EXPECT_EQ(counts.cdnRequests, 3);
    EXPECT_EQ(counts.cdnBundleRequests, 0);
}

// Combines hosts that are down with scripted faults on the backups, so both main hosts fail
// without an answer while the backups fail once and then recover.
TEST_F(DevServerTest, FaultSwitchesReachTheServers) {
    options_.apiMainDown = true;
    options_.cdnMainDown = true;
    options_.serviceFaults.push_back({ServiceFault::Host::Backup, ServiceAction::Status(500, R"({"code":500})"), 1});
    TestSupport::CdnFault versionFault;
    versionFault.kind = CdnFaultKind::Status;
    versionFault.pathSuffix = ".version";
    versionFault.status = 503;
    // One use only: the first matching request gets 503 and the second gets the file with 200.
    versionFault.times = 1;
    options_.cdnFaults.push_back(versionFault);
    DevServer server(options_);
    const ServerAddresses addresses = server.Addresses();

    auto apiMain = ClientFor(addresses.apiUrl, addresses.caFile);
    EXPECT_FALSE(VersionCheck(apiMain));  // refused
    auto apiBackup = ClientFor(addresses.apiBackupUrl, addresses.caFile);
    const auto failed = VersionCheck(apiBackup);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    const auto good = VersionCheck(apiBackup);  // the scripted fault was for one request
    ASSERT_TRUE(good);
    EXPECT_EQ(good->status, 200);

    auto cdnMain = ClientFor(addresses.cdnMain, addresses.caFile);
    // A host that is down gives no HTTP answer at all, hence an empty result and not an error
    // status.
    EXPECT_FALSE(cdnMain.Get("/1.0.0/Android/BasePackage.version"));
    auto cdnBackup = ClientFor(addresses.cdnBackup, addresses.caFile);
    EXPECT_EQ(cdnBackup.Get("/1.0.0/Android/BasePackage.version")->status, 503);
    EXPECT_EQ(cdnBackup.Get("/1.0.0/Android/BasePackage.version")->status, 200);
    // A request answered by a fault is counted too: the 503 and the 200 make two.
    EXPECT_EQ(server.Counts().cdnBackupRequests, 2);
}

TEST_F(DevServerTest, RefusesMissingPackagesAndAConfigurationWithoutTheAppsIdentity) {
    // Works on a copy, so the second case below starts from valid options and fails for its own
    // reason only.
    DevServerOptions noPackages = options_;
    noPackages.packages = root_ / "nowhere";
    EXPECT_THROW(DevServer{noPackages}, std::runtime_error);

    // The file exists and can be read but holds just a comment line, so what is missing is the id
    // and secret, not the file.
    std::ofstream(root_ / "Empty.txt") << "-- nothing\n";
    DevServerOptions noIdentity = options_;
    noIdentity.config = root_ / "Empty.txt";
    EXPECT_THROW(DevServer{noIdentity}, std::runtime_error);
}

TEST_F(DevServerTest, ServesAContentServerFolderWhereTheClientLooks) {
    const fs::path cdn = root_ / "cdn";
    BuildPackage("BasePackage", cdn / "1.0.0/Android");
    BuildPackage("BasePackage", cdn / "1.0.0/AndroidPre");
    BuildPackage("HotfixPackage", cdn / "Music/Android");
    BuildPackage("BasePackage", cdn / "2.0.0/Android");  // another app version's folder
    options_.layout = DevServerOptions::Layout::ContentServer;
    options_.packages = cdn;
    DevServer server(options_);
    const ServerAddresses addresses = server.Addresses();
    // Both hosts must give the same status for each path. The last path would lead to an existing
    // file if its dots were resolved, yet it must get 404.
    for (const auto& [path, status] : std::vector<std::pair<std::string, int>>{
             {"/1.0.0/Android/BasePackage.version", 200},
             {"/1.0.0/AndroidPre/BasePackage.version", 200},
             {"/Music/Android/HotfixPackage.version", 200},
             {"/Music/AndroidPre/HotfixPackage.version", 404},  // not built, so not served
             {"/2.0.0/Android/BasePackage.version", 404},       // not this app version
             {"/Music/Android/../../1.0.0/Android/BasePackage.version", 404},
         }) {
        EXPECT_EQ(StatusOf(addresses.cdnMain, addresses.caFile, path), status) << path;
        EXPECT_EQ(StatusOf(addresses.cdnBackup, addresses.caFile, path), status) << path;
    }
    server.Stop();

    // A whitelisted device is sent to the Pre folders, which must then hold both packages.
    options_.whitelist = true;
    // A try block is used because the message matters too: it must name the folder that lacks the
    // package. Only BasePackage was built for Pre, so Music/AndroidPre does not exist.
    try {
        DevServer whitelisted(options_);
        ADD_FAILURE() << "served a whitelist without its hotfix package";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((cdn / "Music/AndroidPre").string()), std::string::npos)
            << error.what();
    }
}

TEST_F(DevServerTest, KeepsItsCaInTheWorkFolderSoEveryServerOnItStaysTrusted) {
    DevServer first(options_);
    const fs::path caFile = first.Addresses().caFile;
    const std::string firstCa = TestSupport::ScratchFolder::ReadText(caFile);
    EXPECT_EQ(fs::status(options_.workDir.value() / "certs/ca.key").permissions() & fs::perms::others_read,
              fs::perms::none);

    // A second server on the folder (a restart, or one more at the same time).
    DevServer second(options_);
    // The first server is still running here. Had the second one written a new CA, clients reading
    // the file would no longer trust the first.
    EXPECT_EQ(second.Addresses().caFile, caFile);
    EXPECT_EQ(TestSupport::ScratchFolder::ReadText(caFile), firstCa);
    for (const auto& addresses : {first.Addresses(), second.Addresses()}) {
        EXPECT_EQ(StatusOf(addresses.cdnMain, caFile, "/1.0.0/Android/BasePackage.version"), 200);
        EXPECT_EQ(StatusOf(addresses.cdnBackup, caFile, "/Music/Android/HotfixPackage.version"), 200);
    }
    first.Stop();
    second.Stop();

    // A CA whose key is lost or damaged cannot sign: a new one replaces it.
    TestSupport::ScratchFolder::WriteText(options_.workDir.value() / "certs/ca.key", "not a key\n");
    // The certificate file is still there, but its key is unusable. The CA text must change, while
    // the path stays the same, so a client that reads the file again trusts the new server.
    DevServer third(options_);
    EXPECT_NE(TestSupport::ScratchFolder::ReadText(caFile), firstCa);
    EXPECT_EQ(StatusOf(third.Addresses().cdnMain, caFile, "/1.0.0/Android/BasePackage.version"), 200);
}

// Fixes the API at base and the CDN at base + 2, so each backup takes the port after its main host
// and the four ports are filled without a gap.
TEST_F(DevServerTest, ListensOnFixedPortsAndRefusesPortsInUse) {
    const int base = TestSupport::FindFreeLoopbackPorts(4);
    options_.apiPort = base;
    options_.cdnPort = base + 2;
    DevServer server(options_);
    const ServerAddresses addresses = server.Addresses();
    const std::string host = "https://127.0.0.1:";
    EXPECT_EQ(addresses.apiUrl, host + std::to_string(base));
    EXPECT_EQ(addresses.apiBackupUrl, host + std::to_string(base + 1));
    EXPECT_EQ(addresses.cdnMain, host + std::to_string(base + 2));
    EXPECT_EQ(addresses.cdnBackup, host + std::to_string(base + 3));

    struct Clash {
        std::optional<int> apiPort, cdnPort;
        int busy;  // the port the refusal names
    };
    // The first clash is on the API's main port. The second puts a CDN main host on base + 3,
    // which the running server uses for its CDN backup, so backup ports must be guarded as well.
    for (const Clash& clash : {Clash{base, std::nullopt, base}, Clash{std::nullopt, base + 3, base + 3}}) {
        DevServerOptions second = options_;
        // Both ports are overwritten, even with an empty value, because the copy still carries the
        // first server's ports and would clash on those too.
        second.apiPort = clash.apiPort;
        second.cdnPort = clash.cdnPort;
        try {
            DevServer refused(second);
            ADD_FAILURE() << "a second server bound port " << clash.busy << ", which is in use";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("127.0.0.1:" + std::to_string(clash.busy)), std::string::npos)
                << error.what();
        }
    }
    // The first server still answers every request itself.
    auto api = ClientFor(addresses.apiUrl, addresses.caFile);
    for (int i = 0; i < 4; ++i) {
        const auto reply = VersionCheck(api);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
    }
    // All four checks must be counted here. If a refused server had managed to share the port,
    // some of them could have gone to it instead.
    EXPECT_EQ(server.Counts().versionChecks, 4);
}

}  // namespace
}  // namespace DevServerApp
