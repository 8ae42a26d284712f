/*
 * Starts and runs two game services and a CDN as one unit, driven by a DevServerOptions. The
 * constructor first checks the package folders and the app identity, then prepares the work folder
 * and certificates, starts the CDN, and last the services, because their replies carry the CDN's
 * addresses. Faults and switched-off hosts are applied once everything runs. Addresses and Counts
 * read from the running parts, and Stop shuts them down. A temporary work folder belongs to the
 * object and goes with it; a given one stays.
 */
#include "Apps/DevServer/DevServer.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Scripts/Base/Tool/LuaTxt.h"

namespace fs = std::filesystem;

namespace DevServerApp {
namespace {

constexpr const char* BasePackage = "BasePackage";
constexpr const char* HotfixPackage = "HotfixPackage";

std::string HostOf(const std::string& baseUrl) {  // "https://127.0.0.1:123" -> "127.0.0.1:123"
    // The URL must contain "://". In the example it is found at index 5, so the host starts at
    // index 8.
    return baseUrl.substr(baseUrl.find("://") + 3);
}

fs::path MakeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "devserver-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards the string holds the name of the
    // folder it created.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool HoldsPackage(const fs::path& folder, const char* package) {
    std::error_code ignored;
    // The overload with an error code makes a missing or unreadable folder count as "no package"
    // instead of throwing filesystem_error.
    return fs::is_regular_file(folder / (std::string(package) + ".version"), ignored);
}

void RequirePackageFolder(const fs::path& folder, const char* package) {
    if (!HoldsPackage(folder, package))
        throw std::runtime_error("no built package in " + folder.string() + " (" + package +
                                 ".version is missing; build it there with PackageTool build --out)");
}

// One package's folder on the CDN, and where it lies on disk.
struct PackageMount {
    const char* package;
    std::string urlPrefix;
    fs::path folder;
    bool whitelisted;  // a "Pre" folder
};

std::vector<PackageMount> MountsOf(const DevServerOptions& options) {
    std::vector<PackageMount> mounts;
    for (const bool pre : {false, true}) {
        const std::string platform = options.platformFolder + (pre ? "Pre" : "");
        // The prefixes are kept without a leading slash because they are also appended to
        // options.packages: the path operator / drops its left side when the right side is
        // absolute. The slash is added for the URL alone.
        const std::string basePrefix = options.appVersion + "/" + platform;
        const std::string hotfixPrefix = "Music/" + platform;
        if (options.layout == DevServerOptions::Layout::ContentServer) {
            mounts.push_back({BasePackage, "/" + basePrefix, options.packages / basePrefix, pre});
            mounts.push_back({HotfixPackage, "/" + hotfixPrefix, options.packages / hotfixPrefix, pre});
        } else {
            // The same packages at the plain and the whitelisted address.
            mounts.push_back({BasePackage, "/" + basePrefix, options.packages / BasePackage, pre});
            mounts.push_back({HotfixPackage, "/" + hotfixPrefix, options.packages / HotfixPackage, pre});
        }
    }
    return mounts;
}

// The folders the version check sends the app to must hold their package; in a
// content-server folder the others are served when they do.
std::vector<PackageMount> CheckedMounts(const DevServerOptions& options) {
    std::vector<PackageMount> served;
    for (PackageMount& mount : MountsOf(options)) {
        // With --whitelist the Pre mounts are required and the plain ones optional; without it,
        // the other way round.
        if (mount.whitelisted == options.whitelist)
            RequirePackageFolder(mount.folder, mount.package);
        else if (!HoldsPackage(mount.folder, mount.package))
            continue;
        served.push_back(std::move(mount));
    }
    return served;
}

// Both API addresses and both CDN hosts, on the given ports or ephemeral ones.
int PortOrEphemeral(const std::optional<int>& base, int offset) { return base ? *base + offset : 0; }

}  // namespace

std::string ServerAddresses::ToText() const {
    std::ostringstream text;
    text << "api_url=" << apiUrl << "\n"
         << "api_backup_url=" << apiBackupUrl << "\n"
         << "cdn_main=" << cdnMain << "\n"
         << "cdn_backup=" << cdnBackup << "\n"
         << "ca_file=" << caFile.string() << "\n";
    return text.str();
}

// Each line is one key=value pair, the same form as ServerAddresses::ToText.
std::string RequestCounts::ToText() const {
    std::ostringstream text;
    text << "version_checks=" << versionChecks << "\n"
         << "version_checks_accepted=" << versionChecksAccepted << "\n"
         << "cdn_requests=" << cdnRequests << "\n"
         << "cdn_bundle_requests=" << cdnBundleRequests << "\n"
         << "cdn_backup_requests=" << cdnBackupRequests << "\n";
    return text.str();
}

DevServer::AppIdentity DevServer::ReadIdentity(const fs::path& config) {
    LuaTxt text(config.string());
    text.ReadText(ReadWhole(config));
    // A negative id counts as missing, as does an absent or empty secret; an id of 0 passes.
    const std::int32_t appId = text.GetInt("ReleaseAppId");
    const auto secret = text.GetStr("ReleaseAppSecret");
    if (appId < 0 || !secret || secret->empty())
        throw std::runtime_error(config.string() + " lacks ReleaseAppId or ReleaseAppSecret");
    return {std::to_string(appId), *secret};
}

DevServer::DevServer(DevServerOptions options) : options_(std::move(options)) {
    // Both checks run before anything is created, so a wrong folder or configuration fails with
    // nothing to clean up.
    const std::vector<PackageMount> mounts = CheckedMounts(options_);
    const AppIdentity identity = ReadIdentity(options_.config);

    if (options_.workDir) {
        workDir_ = *options_.workDir;
        fs::create_directories(workDir_);
    } else {
        workDir_ = MakeTemporaryFolder();
        // Set only after the folder exists, and never for a given work folder, so that
        // RemoveOwnedWorkDir cannot delete the user's directory.
        ownsWorkDir_ = true;
    }
    // A start that fails part way leaves no servers running and no temporary folder behind.
    try {
        // A folder of one's own keeps its CA, so the file a client trusts stays good
        // across restarts and for every server started on the folder.
        certificates_ = ownsWorkDir_ ? TestSupport::TestCertificates::Create(workDir_ / "certs")
                                     : TestSupport::TestCertificates::LoadOrCreate(workDir_ / "certs");

        // A little slack over the program's own limit, so the servers never stop first.
        const auto serverLifetime = options_.lifetime + std::chrono::seconds(5);
        // The CDN has to exist before the first call of Reply(), which asks it for both base URLs.
        // With cdnPort 8002 the main host gets 8002 and the backup 8003; without a port both pass
        // 0.
        cdn_ = std::make_unique<TestSupport::StandInCdn>(
            certificates_,
            TestSupport::StandInCdnOptions{.maxRequests = options_.maxRequests,
                                           .lifetime = serverLifetime,
                                           .mainPort = PortOrEphemeral(options_.cdnPort, 0),
                                           .backupPort = PortOrEphemeral(options_.cdnPort, 1)});
        for (const PackageMount& mount : mounts) cdn_->Mount(mount.urlPrefix, mount.folder);

        TestSupport::GameServiceOptions service;
        service.appId = identity.appId;
        service.appSecret = identity.appSecret;
        service.server = {.maxRequests = options_.maxRequests, .lifetime = serverLifetime, .keepAlive = false};
        service.tls = certificates_;
        service.reply = Reply();
        // The same options object serves both services; just the port changes between the two
        // constructions, so any setting added above applies to both.
        service.server.port = PortOrEphemeral(options_.apiPort, 0);
        mainService_ = std::make_unique<TestSupport::GameService>(service);
        service.server.port = PortOrEphemeral(options_.apiPort, 1);
        backupService_ = std::make_unique<TestSupport::GameService>(service);
        if (options_.auditor) {
            // The reviewer environment's API address is the main one.
            TestSupport::VersionCheckReply reply = Reply();
            // This reply can be completed only now, since the main service's address is needed and
            // the service had to be started first. Both services get it, so the backup also points
            // to the main address.
            reply.preInfo = TestSupport::VersionCheckPreInfo{true, 2, mainService_->ApiBaseUrl()};
            mainService_->SetReply(reply);
            backupService_->SetReply(reply);
        }
        for (auto* service : {mainService_.get(), backupService_.get()})
            service->SetClockOffset(options_.serviceClockOffset);
        for (const ServiceFault& fault : options_.serviceFaults) {
            auto& target = fault.host == ServiceFault::Host::Main ? *mainService_ : *backupService_;
            // An action is scripted once per time: times=3 adds it three times, and several faults
            // are added in the order they were given.
            for (int i = 0; i < fault.times; ++i) target.Script(fault.action);
        }
        for (const TestSupport::CdnFault& fault : options_.cdnFaults) cdn_->AddFault(fault);
        // The hosts are stopped last, when the replies already carry their addresses, so a client
        // is still sent to a main CDN host that no longer answers.
        if (options_.cdnMainDown) cdn_->StopHost(TestSupport::CdnHost::Main);
        if (options_.apiMainDown) mainService_->Stop();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the cleanup it would do is
        // repeated here before the error is passed on.
        Stop();
        RemoveOwnedWorkDir();
        throw;
    }
}

DevServer::~DevServer() {
    Stop();
    RemoveOwnedWorkDir();
}

void DevServer::RemoveOwnedWorkDir() {
    if (!ownsWorkDir_) return;
    // Errors are dropped because this runs in the destructor and while another exception is being
    // handled.
    std::error_code ignored;
    fs::remove_all(workDir_, ignored);
}

TestSupport::VersionCheckReply DevServer::Reply() const {
    TestSupport::VersionCheckReply reply;
    reply.cdnAddress = HostOf(cdn_->BaseUrl(TestSupport::CdnHost::Main));
    reply.cdnBackupAddress = HostOf(cdn_->BaseUrl(TestSupport::CdnHost::Backup));
    reply.whitelist = options_.whitelist;
    // The app version stands in only when the option was absent; an empty --force-version= is sent
    // as an empty string.
    reply.forceVersion = options_.forceVersion.value_or(options_.appVersion);
    return reply;
}

ServerAddresses DevServer::Addresses() const {
    // The values are matched to the fields of ServerAddresses by position, so their order must
    // follow that struct.
    return {mainService_->ApiBaseUrl(), backupService_->ApiBaseUrl(), cdn_->BaseUrl(TestSupport::CdnHost::Main),
            cdn_->BaseUrl(TestSupport::CdnHost::Backup), certificates_.caFile};
}

RequestCounts DevServer::Counts() const {
    RequestCounts counts;
    for (const auto* service : {mainService_.get(), backupService_.get()}) {
        for (const auto& request : service->Requests()) {
            ++counts.versionChecks;
            if (request.verdict == TestSupport::RequestVerdict::Accepted) ++counts.versionChecksAccepted;
        }
    }
    for (const auto& request : cdn_->Requests()) {
        // The CDN counters overlap: one request for a .bundle file on the backup host raises all
        // three.
        ++counts.cdnRequests;
        if (request.path.ends_with(".bundle")) ++counts.cdnBundleRequests;
        if (request.host == TestSupport::CdnHost::Backup) ++counts.cdnBackupRequests;
    }
    return counts;
}

void DevServer::Stop() {
    // The pointers may be null when the constructor failed part way. The destructor calls this
    // again after an explicit Stop.
    if (mainService_) mainService_->Stop();
    if (backupService_) backupService_->Stop();
    if (cdn_) cdn_->Stop();
}

}  // namespace DevServerApp
