#pragma once
// An HTTP or HTTPS server on 127.0.0.1 with an ephemeral (or a given) port, serving on a
// background thread, for tests and the development server. It is bounded: it
// stops by itself after a number of requests or a lifetime, and its destructor
// stops it. Handlers can wait without holding up shutdown (Pause) and can close
// a connection without answering (DropConnection).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "Tests/Support/TestCertificates.h"

namespace TestSupport {

struct LoopbackServerOptions {
    int maxRequests = 500;               // later requests get 503 and the server stops
    std::chrono::seconds lifetime{120};  // the server stops by itself after this
    // Off: every answer closes its connection, so no client ever reuses one (a
    // client may silently retry a request whose reused connection was dropped).
    // On: a connection serves requests until it idles or the request cap is hit,
    // so clients that fetch thousands of small files pay one handshake each.
    bool keepAlive = true;
    // 0: an ephemeral port. Otherwise this port, or Start throws when it is taken.
    int port = 0;
};

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(LoopbackServerOptions options = {});                          // plain HTTP
    LoopbackHttpServer(const TestCertificates& tls, LoopbackServerOptions options = {});  // HTTPS
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Register handlers here before Start.
    httplib::Server& Routes() { return *server_; }

    // Binds 127.0.0.1 on the port of the options (ephemeral when 0) and serves
    // until stopped. Throws std::runtime_error when the port cannot be bound.
    void Start();
    // Idempotent; wakes handlers waiting in Pause. Not from a handler.
    void Stop();

    bool IsRunning() const;
    int Port() const { return port_; }
    bool IsTls() const { return tls_; }
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    std::string BaseUrl() const;
    int RequestCount() const { return requestCount_.load(); }

    // For handlers: waits for `duration`, less when the server stops. False when stopped.
    bool Pause(std::chrono::milliseconds duration);

    // For handlers: closes the connection that carried `request` without any answer.
    static void DropConnection(const httplib::Request& request);

    // Open connections to this server, as seen from the server side (for tests).
    std::vector<int> ServerSideSockets() const;

private:
    void Init();
    void StopListening();
    void CloseOpenConnections() const;

    LoopbackServerOptions options_;
    bool tls_ = false;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::atomic<int> requestCount_{0};
    std::thread listener_;
    std::thread watchdog_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace TestSupport
