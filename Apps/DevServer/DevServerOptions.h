#pragma once
// The development server's command line. Every option has the form --name,
// --name=value or --name value; see DevServerOptions::Usage() for the list. The fault switches
// are those of the test services: a fault of the game service is queued for the
// next requests, a CDN fault applies to every matching request (or the next N).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Apps/Common/CommandLineArgument.h"
#include "Tests/Support/GameService.h"
#include "Tests/Support/StandInCdn.h"

namespace DevServerApp {

// A command line that cannot be served; the message says which option and why.
using UsageError = AppCommandLine::UsageError;

// One game-service fault, answered to the next `times` requests of one API host.
struct ServiceFault {
    enum class Host { Main, Backup };
    Host host = Host::Main;
    TestSupport::ServiceAction action;
    int times = 1;
};

struct DevServerOptions {
    static constexpr std::chrono::seconds MaxLifetime{3600};

    // Where the built packages are.
    enum class Layout {
        PackageFolders,  // --packages: <dir>/BasePackage/ and <dir>/HotfixPackage/, served at every address
        ContentServer,   // --cdn-root: <dir>/<app version>/<platform>[Pre]/ and <dir>/Music/<platform>[Pre]/
    };
    Layout layout = Layout::PackageFolders;
    std::filesystem::path packages;  // the folder of the layout
    std::filesystem::path config;    // configuration text with ReleaseAppId and ReleaseAppSecret
    std::string appVersion = "1.0.0";
    std::string platformFolder = "Android";
    std::optional<std::filesystem::path> workDir;  // certificates; a fresh temporary folder when absent
    std::optional<std::filesystem::path> portsFile;
    std::optional<std::filesystem::path> summaryFile;
    // Fixed ports (absent: ephemeral ones): the main API address listens on apiPort
    // and the backup on apiPort + 1; the CDN's main host on cdnPort, its backup on cdnPort + 1.
    std::optional<int> apiPort;
    std::optional<int> cdnPort;
    std::chrono::seconds lifetime{300};
    int maxRequests = 2000;  // per server

    // What the version check answers.
    std::optional<std::string> forceVersion;  // default: the app version
    bool whitelist = false;
    bool auditor = false;
    std::chrono::milliseconds serviceClockOffset{0};

    // Faults.
    bool apiMainDown = false;
    bool cdnMainDown = false;
    std::vector<ServiceFault> serviceFaults;
    std::vector<TestSupport::CdnFault> cdnFaults;

    bool help = false;

    // args excludes the program name. Throws UsageError.
    static DevServerOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

// "kind=status,status=503,times=2" and the like; exposed for tests. Throw UsageError.
ServiceFault ParseServiceFault(const std::string& text);
TestSupport::CdnFault ParseCdnFault(const std::string& text);

}  // namespace DevServerApp
