#pragma once
// Stands in for the content delivery network in tests, the benchmark and the
// development server: serves package folders over HTTPS on 127.0.0.1 from two
// hosts (a main and a backup, each its own server and ephemeral port), trusted
// through the throw-away CA of TestCertificates.
//
// Faults on demand: a host can be stopped for good (connections refused), and
// rules answer matching requests with a status code, a truncated or corrupted
// body, a throttled body, or a dropped connection, for every match or for the
// next N. Every request is logged. Bounded like every loopback server: a request
// cap and a lifetime, after which it stops by itself; the destructor stops it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tests/Support/TestCertificates.h"

namespace TestSupport {

class LoopbackHttpServer;

enum class CdnHost { Main, Backup };

enum class CdnFaultKind {
    Status,    // answer `status` with a short text body
    Truncate,  // announce the full length, send half the bytes, close the connection
    Corrupt,   // full length, one byte in the middle flipped
    Throttle,  // full body at `bytesPerSecond`
    Drop,      // close the connection without any answer
    Redirect,  // 302 to `location` followed by the request path (e.g. a plain-http host)
};

struct CdnFault {
    CdnFaultKind kind = CdnFaultKind::Status;
    std::optional<CdnHost> host;  // absent: either host
    std::string pathSuffix;       // the request path ends with this; empty: every path
    int status = 500;
    std::int64_t bytesPerSecond = 64 * 1024;
    int times = -1;               // matching requests it applies to; -1: all of them
    std::string location = "";    // Redirect: the address the path is appended to
};

struct CdnRequestRecord {
    CdnHost host;
    std::string path;   // decoded, without the query
    std::string query;  // the raw text after '?', or ""
    int status = 0;     // what was answered (0 for a dropped connection)
    std::optional<CdnFaultKind> fault;
};

struct StandInCdnOptions {
    int maxRequests = 500;               // per host
    std::chrono::seconds lifetime{120};  // per host
    int mainPort = 0;                    // 0: ephemeral
    int backupPort = 0;
};

class StandInCdn {
public:
    explicit StandInCdn(const TestCertificates& certificates, StandInCdnOptions options = {});
    ~StandInCdn();
    StandInCdn(const StandInCdn&) = delete;
    StandInCdn& operator=(const StandInCdn&) = delete;

    // Serves the files directly inside folder under "<urlPrefix>/<file>" on both
    // hosts, e.g. Mount("/1.2.0/Android", packageFolder). Prefix "" serves at "/".
    void Mount(std::string urlPrefix, std::filesystem::path folder);

    // "https://127.0.0.1:<port>" of a host.
    std::string BaseUrl(CdnHost host) const;
    int Port(CdnHost host) const;

    // Stops one host for good: connections to its port are refused from now on.
    void StopHost(CdnHost host);

    void AddFault(CdnFault fault);
    void ClearFaults();

    std::vector<CdnRequestRecord> Requests() const;
    // Requests whose path ends with pathSuffix, on one host or on both.
    int CountRequests(std::string_view pathSuffix, std::optional<CdnHost> host = std::nullopt) const;
    void ClearRequests();

    // Stops both hosts; idempotent.
    void Stop();

private:
    struct State;
    std::shared_ptr<State> state_;
    std::unique_ptr<LoopbackHttpServer> main_;
    std::unique_ptr<LoopbackHttpServer> backup_;
};

const char* CdnFaultKindName(CdnFaultKind kind);

}  // namespace TestSupport
