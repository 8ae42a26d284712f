#pragma once
// A stand-in for the game service's version-check endpoint, on loopback.
//
// It checks each request the way the real service does: POST to
// "<basePath>/open/100021", "Content-Type: application/json", the app id, the
// route key (the non-negative byte hash of the device id), the signature
// ComputeRequestSignature(appId + timestamp + secret) and a timestamp within a
// window of the service's own clock, and a JSON body with "packetId" "2",
// "deviceId", "version" and "gamerId". A good request gets the configured
// reply; a stale timestamp gets code 10209 with a Date header from the service
// clock; anything else is refused with a code naming the fault. Answers can be
// scripted per request, and every request is recorded with its verdict.
//
// Thread-safe; free of test-framework code so the development server can use it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Engine/DeviceClock.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/TestCertificates.h"

namespace TestSupport {

struct VersionCheckPreInfo {
    std::optional<bool> auditor;
    std::optional<int> env;
    std::optional<std::string> serverAddress;
};

// The reply to a good request. Absent members are left out of "data".
struct VersionCheckReply {
    std::optional<std::string> cdnAddress;        // host and path, no scheme
    std::optional<std::string> cdnBackupAddress;  // the same form
    std::optional<bool> whitelist;
    std::optional<VersionCheckPreInfo> preInfo;
    std::optional<std::string> forceVersion;
    // When set, sent as the whole body in place of the members above.
    std::optional<std::string> rawBody;

    // {"code":0,"msg":"success","data":{...}} (or rawBody).
    std::string ToJson() const;
};

enum class RequestVerdict {
    Accepted,
    WrongEndpoint,    // another path or method: 404
    BadContentType,   // 415
    BadAppId,         // 401
    BadRouteKey,      // 401
    BadSignature,     // 401
    BadTimestamp,     // not a number: 400
    StaleTimestamp,   // outside the window: code 10209
    BadBody,          // 400
};
const char* RequestVerdictName(RequestVerdict verdict);

struct RecordedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    RequestVerdict verdict = RequestVerdict::Accepted;
    std::string detail;                    // why the verdict, readable
    Platform::Engine::UtcTime serviceTime;  // the service clock when it arrived

    std::optional<std::string> Header(std::string_view name) const;  // case-insensitive
};

// How to answer one request instead of the usual way. The request is still
// checked and recorded.
struct ServiceAction {
    enum class Kind { Usual, Status, Drop, TimestampExpired };
    enum class DateMode { ServiceClock, Missing, Text };

    Kind kind = Kind::Usual;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};
    DateMode date = DateMode::ServiceClock;
    std::string dateText;

    static ServiceAction Usual() { return {}; }
    // This status and body, whatever the request.
    static ServiceAction Status(int status, std::string body);
    // A 200 answer with exactly this body.
    static ServiceAction RawBody(std::string body);
    // Closes the connection without answering.
    static ServiceAction Drop();
    // The usual answer, late (bounded: the wait ends when the service stops).
    static ServiceAction Delay(std::chrono::milliseconds delay);
    // The stale-timestamp answer (code 10209), whatever the timestamp.
    static ServiceAction TimestampExpired();

    // Modifiers.
    ServiceAction& After(std::chrono::milliseconds wait);
    ServiceAction& WithoutDate();
    ServiceAction& WithDate(std::string text);  // e.g. garbage
};

struct GameServiceOptions {
    std::string basePath;  // "" or e.g. "/api": the endpoint is basePath + "/open/100021"
    std::string appId = "100001";
    std::string appSecret = "loopback-secret";
    std::optional<std::string> deviceId;  // when set, the route key and the body must match it
    std::chrono::milliseconds timestampWindow = std::chrono::minutes(5);
    int staleStatus = 200;    // HTTP status of the 10209 answer
    int refusedStatus = 401;  // HTTP status of a refused signature, app id or route key
    VersionCheckReply reply;
    // Keep-alive is off unless asked for, so a dropped connection is never retried
    // behind the test's back.
    LoopbackServerOptions server{.keepAlive = false};
    std::optional<TestCertificates> tls;  // HTTPS when set
};

class GameService {
public:
    static constexpr int kTimestampExpiredCode = 10209;
    static constexpr std::string_view kEndpoint = "/open/100021";

    // Starts serving at once.
    explicit GameService(GameServiceOptions options = {});
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // The API base address a client is configured with: scheme, host, port and basePath.
    std::string ApiBaseUrl() const;
    // ApiBaseUrl() + "/open/100021".
    std::string EndpointUrl() const;
    int Port() const { return server_.Port(); }

    void SetReply(VersionCheckReply reply);
    // The service clock is the device clock plus this offset (ahead when positive)...
    void SetClockOffset(std::chrono::milliseconds offset);
    // ...or stands at this time.
    void SetFixedTime(std::optional<Platform::Engine::UtcTime> time);
    Platform::Engine::UtcTime Now() const;

    // Queued; each request consumes the oldest, then answers are usual again.
    void Script(ServiceAction action);
    std::size_t ScriptLeft() const;

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;

    void Stop() { server_.Stop(); }

    // What a correct client sends, for tests and tools.
    static std::int64_t RouteKeyFor(std::string_view deviceId);
    static std::string SignatureFor(std::string_view appId, std::string_view timestamp, std::string_view secret);

private:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    void Handle(const httplib::Request& request, httplib::Response& response);
    RecordedRequest Check(const httplib::Request& request) const;
    Answer UsualAnswer(const RecordedRequest& record) const;

    GameServiceOptions options_;
    LoopbackHttpServer server_;
    mutable std::mutex mutex_;
    std::chrono::milliseconds clockOffset_{0};
    std::optional<Platform::Engine::UtcTime> fixedTime_;
    std::deque<ServiceAction> script_;
    std::vector<RecordedRequest> records_;
};

}  // namespace TestSupport
