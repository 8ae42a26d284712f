#pragma once
// The development server: the game service's version check (a main and a backup
// API address) and the CDN (a main and a backup host), all HTTPS on 127.0.0.1
// with ephemeral or given ports, and a CA of its own (kept in the work folder,
// made anew in a temporary one). The CDN serves the built package folders at the
// addresses the update chain asks for:
//   /<app version>/<platform>[Pre]/<file>   BasePackage
//   /Music/<platform>[Pre]/<file>           HotfixPackage
// The version-check reply names the two CDN hosts. Every server is bounded in
// requests and lifetime (see DevServerOptions).

#include <filesystem>
#include <memory>
#include <string>

#include "Apps/DevServer/DevServerOptions.h"
#include "Tests/Support/GameService.h"
#include "Tests/Support/StandInCdn.h"
#include "Tests/Support/TestCertificates.h"

namespace DevServerApp {

// Where a client finds the servers.
struct ServerAddresses {
    std::string apiUrl;
    std::string apiBackupUrl;
    std::string cdnMain;
    std::string cdnBackup;
    std::filesystem::path caFile;

    // "key=value" lines: api_url, api_backup_url, cdn_main, cdn_backup, ca_file.
    std::string ToText() const;
};

// What the servers were asked, for the summary written at exit.
struct RequestCounts {
    int versionChecks = 0;          // requests to either API address
    int versionChecksAccepted = 0;  // of those, signed and timely
    int cdnRequests = 0;
    int cdnBundleRequests = 0;  // package files proper (*.bundle)
    int cdnBackupRequests = 0;

    std::string ToText() const;
};

class DevServer {
public:
    // Starts every server. Throws std::runtime_error (with a clear message) when
    // the configuration or the package folders are unusable or a port cannot be bound.
    explicit DevServer(DevServerOptions options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    ServerAddresses Addresses() const;
    RequestCounts Counts() const;
    void Stop();

private:
    struct AppIdentity {
        std::string appId;
        std::string appSecret;
    };
    static AppIdentity ReadIdentity(const std::filesystem::path& config);
    TestSupport::VersionCheckReply Reply() const;
    void RemoveOwnedWorkDir();

    DevServerOptions options_;
    std::filesystem::path workDir_;
    bool ownsWorkDir_ = false;
    TestSupport::TestCertificates certificates_;
    std::unique_ptr<TestSupport::StandInCdn> cdn_;
    std::unique_ptr<TestSupport::GameService> mainService_;
    std::unique_ptr<TestSupport::GameService> backupService_;
};

}  // namespace DevServerApp
