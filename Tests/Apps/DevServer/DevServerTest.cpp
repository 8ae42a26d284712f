#include "Apps/DevServer/DevServer.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Tests/Support/ScratchFolder.h"

namespace DevServerApp {
namespace {

namespace fs = std::filesystem;
using TestSupport::CdnFaultKind;
using TestSupport::CdnHost;
using TestSupport::ServiceAction;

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
    EXPECT_EQ(options.serviceClockOffset.count(), -60000);

    ASSERT_EQ(options.serviceFaults.size(), 2u);
    EXPECT_EQ(options.serviceFaults[0].action.kind, ServiceAction::Kind::Status);
    EXPECT_EQ(options.serviceFaults[0].action.status, 503);
    EXPECT_EQ(options.serviceFaults[0].times, 2);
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
        auto args = base;
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_THROW(DevServerOptions::Parse(args), UsageError) << extra.front();
    }
    EXPECT_THROW(DevServerOptions::Parse({"--packages=/p"}), UsageError);
    EXPECT_THROW(DevServerOptions::Parse({"--config=/c"}), UsageError);
    EXPECT_TRUE(DevServerOptions::Parse({"--help"}).help);
    const auto twoWords = DevServerOptions::Parse({"--packages", "/p", "--config", "/c", "--lifetime", "7"});
    EXPECT_EQ(twoWords.packages, "/p");
    EXPECT_EQ(twoWords.lifetime.count(), 7);
}

// Two small signed packages and a configuration text in a scratch folder.
class DevServerTest : public testing::Test {
protected:
    void SetUp() override {
        const auto keys = Platform::Packages::Build::PackageKeys::Generate();
        for (const char* package : {"BasePackage", "HotfixPackage"}) {
            const fs::path source = root_ / "sources" / package / "Assets/Res/Data";
            fs::create_directories(source);
            std::ofstream(source / "file.txt") << "bytes of " << package;
            Platform::Packages::Build::PackageBuilder::Build({package, "2024-05-01-1000", root_ / "sources" / package,
                                                              root_ / "packages" / package, keys.secretKey});
        }
        std::ofstream(root_ / "Cfg.txt") << "ReleaseAppId = 4242\nReleaseAppSecret = \"test-secret\"\n";
        options_.packages = root_ / "packages";
        options_.config = root_ / "Cfg.txt";
        options_.workDir = root_ / "server";
        options_.lifetime = std::chrono::seconds(60);
        options_.maxRequests = 50;
    }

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
        const std::string timestamp = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         Platform::Engine::DeviceClock::UtcNow().time_since_epoch())
                                                         .count());
        const httplib::Headers headers = {
            {"Client-Sign", TestSupport::GameService::SignatureFor("4242", timestamp, "test-secret")},
            {"Client-Timestamp", timestamp},
            {"Client-App-Id", "4242"},
            {"Client-Route-Key", std::to_string(TestSupport::GameService::RouteKeyFor("device"))}};
        const std::string body = R"({"packetId": "2", "deviceId": "device", "version": "1.0.0", "gamerId": 0})";
        return client.Post("/open/100021", headers, body, "application/json");
    }

    TestSupport::ScratchFolder root_{"devserver-test"};
    DevServerOptions options_;
};

TEST_F(DevServerTest, ServesThePackagesWhereTheChainLooksAndNamesTheCdnHostsInItsReply) {
    DevServer server(options_);
    const ServerAddresses addresses = server.Addresses();
    EXPECT_NE(addresses.ToText().find("ca_file=" + addresses.caFile.string() + "\n"), std::string::npos);

    auto cdn = ClientFor(addresses.cdnMain, addresses.caFile);
    for (const char* path : {"/1.0.0/Android/BasePackage.version", "/1.0.0/AndroidPre/BasePackage.version",
                             "/Music/Android/HotfixPackage.version"}) {
        const auto result = cdn.Get(path);
        ASSERT_TRUE(result) << path << ": " << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200) << path;
        EXPECT_EQ(result->body.substr(0, 15), "2024-05-01-1000") << path;
    }

    auto api = ClientFor(addresses.apiUrl, addresses.caFile);
    const auto reply = VersionCheck(api);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200) << reply->body;
    const auto data = nlohmann::json::parse(reply->body)["data"];
    EXPECT_EQ("https://" + data["cdnAddress"].get<std::string>(), addresses.cdnMain);
    EXPECT_EQ("https://" + data["cdnBackupAddress"].get<std::string>(), addresses.cdnBackup);
    EXPECT_EQ(data["forceVersion"], "1.0.0");

    const RequestCounts counts = server.Counts();
    EXPECT_EQ(counts.versionChecks, 1);
    EXPECT_EQ(counts.versionChecksAccepted, 1);
    EXPECT_EQ(counts.cdnRequests, 3);
    EXPECT_EQ(counts.cdnBundleRequests, 0);
}

TEST_F(DevServerTest, FaultSwitchesReachTheServers) {
    options_.apiMainDown = true;
    options_.cdnMainDown = true;
    options_.serviceFaults.push_back({ServiceFault::Host::Backup, ServiceAction::Status(500, R"({"code":500})"), 1});
    TestSupport::CdnFault versionFault;
    versionFault.kind = CdnFaultKind::Status;
    versionFault.pathSuffix = ".version";
    versionFault.status = 503;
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
    EXPECT_FALSE(cdnMain.Get("/1.0.0/Android/BasePackage.version"));
    auto cdnBackup = ClientFor(addresses.cdnBackup, addresses.caFile);
    EXPECT_EQ(cdnBackup.Get("/1.0.0/Android/BasePackage.version")->status, 503);
    EXPECT_EQ(cdnBackup.Get("/1.0.0/Android/BasePackage.version")->status, 200);
    EXPECT_EQ(server.Counts().cdnBackupRequests, 2);
}

TEST_F(DevServerTest, RefusesMissingPackagesAndAConfigurationWithoutTheAppsIdentity) {
    DevServerOptions noPackages = options_;
    noPackages.packages = root_ / "nowhere";
    EXPECT_THROW(DevServer{noPackages}, std::runtime_error);

    std::ofstream(root_ / "Empty.txt") << "-- nothing\n";
    DevServerOptions noIdentity = options_;
    noIdentity.config = root_ / "Empty.txt";
    EXPECT_THROW(DevServer{noIdentity}, std::runtime_error);
}

}  // namespace
}  // namespace DevServerApp
