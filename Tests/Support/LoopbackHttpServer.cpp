#include "Tests/Support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace TestSupport {

namespace {

int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Connected sockets of this process with the given local port (and peer port,
// unless -1). httplib does not hand out its connection sockets, so they are
// found by their addresses.
std::vector<int> FindConnectionSockets(int localPort, int remotePort) {
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        char* end = nullptr;
        const std::string name = entry.path().filename().string();
        const long fd = std::strtol(name.c_str(), &end, 10);
        if (end == name.c_str() || *end != '\0') continue;
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (PortOf(local) == localPort && (remotePort == -1 || PortOf(peer) == remotePort))
            found.push_back(static_cast<int>(fd));
    }
    return found;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(LoopbackServerOptions options)
    : options_(options), tls_(false), server_(std::make_unique<httplib::Server>()) {
    Init();
}

LoopbackHttpServer::LoopbackHttpServer(const TestCertificates& tls, LoopbackServerOptions options)
    : options_(options),
      tls_(true),
      server_(std::make_unique<httplib::SSLServer>(tls.certFile.c_str(), tls.keyFile.c_str())) {
    if (!server_->is_valid()) throw std::runtime_error("LoopbackHttpServer: TLS set-up failed");
    Init();
}

void LoopbackHttpServer::Init() {
    // A client that goes away mid-answer must not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // Small replies go out at once instead of waiting for the peer's delayed ACK
    // (accepted sockets inherit the listener's setting).
    server_->set_tcp_nodelay(true);
    // httplib also sets SO_REUSEPORT, which would let a second server bind a port that
    // one is serving on and take half its connections; a taken port must be refused.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server_->set_keep_alive_timeout(1);
    server_->set_keep_alive_max_count(options_.keepAlive ? static_cast<std::size_t>(std::max(options_.maxRequests, 1)) : 1);
    server_->set_read_timeout(std::chrono::seconds(5));
    server_->set_write_timeout(std::chrono::seconds(5));
    server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response& response) {
        if (++requestCount_ <= options_.maxRequests) return httplib::Server::HandlerResponse::Unhandled;
        response.status = 503;
        response.set_content("request limit reached", "text/plain");
        StopListening();
        return httplib::Server::HandlerResponse::Handled;
    });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Start() {
    if (options_.port != 0) {
        if (!server_->bind_to_port("127.0.0.1", options_.port))
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options_.port) +
                                     " (is another server using the port?)");
        port_ = options_.port;
    } else {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("LoopbackHttpServer: cannot bind 127.0.0.1");
    }
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    watchdog_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        if (!stopped_.wait_for(lock, options_.lifetime, [this] { return stopping_; })) {
            lock.unlock();
            StopListening();
        }
    });
    // Serving begins asynchronously; wait (bounded) until it does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Closes the listening socket; safe from any thread, handlers included.
void LoopbackHttpServer::StopListening() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;  // httplib's stop must not run twice at once
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
}

void LoopbackHttpServer::Stop() {
    StopListening();
    // Idle keep-alive connections would hold the workers (and this join) for
    // the keep-alive time-out; shutting them down ends them at once.
    if (listener_.joinable()) {
        CloseOpenConnections();
        listener_.join();
    }
    if (watchdog_.joinable()) watchdog_.join();
}

bool LoopbackHttpServer::IsRunning() const {
    std::lock_guard lock(mutex_);
    return !stopping_ && server_->is_running();
}

std::string LoopbackHttpServer::BaseUrl() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

bool LoopbackHttpServer::Pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !stopped_.wait_for(lock, duration, [this] { return stopping_; });
}

std::vector<int> LoopbackHttpServer::ServerSideSockets() const { return FindConnectionSockets(port_, -1); }

void LoopbackHttpServer::CloseOpenConnections() const {
    for (const int fd : ServerSideSockets()) ::shutdown(fd, SHUT_RDWR);
}

void LoopbackHttpServer::DropConnection(const httplib::Request& request) {
    // Shut down, not closed: the server still owns the descriptor and closes it;
    // its attempt to answer simply fails.
    if (request.ssl) {
        ::shutdown(SSL_get_fd(request.ssl), SHUT_RDWR);
        return;
    }
    for (const int fd : FindConnectionSockets(request.local_port, request.remote_port)) ::shutdown(fd, SHUT_RDWR);
}

}  // namespace TestSupport
