#pragma once
// Routes of the loopback server the HTTP client tests talk to, and a helper
// that runs one transfer to its end.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "Platform/Net/HttpTransfer.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/MainThreadPump.h"

namespace NetTest {

using namespace std::chrono_literals;
using Platform::Net::HttpTransfer;
using Platform::Net::TransferRequest;
using Platform::Net::TransferResult;
using Platform::Net::TransferResultKind;

inline std::size_t SizeParam(const httplib::Request& request, const char* name, std::size_t fallback) {
    return request.has_param(name) ? std::stoul(request.get_param_value(name)) : fallback;
}

// /hello          200 "hello world" with X-Test twice (one, two)
// /status/<n>     status n with a JSON body
// /drop           connection closed without an answer
// /slow?ms=<n>    200 "late" after n ms (cut short when the server stops)
// /bytes?n=<n>    n bytes of 'x' with Content-Length
// /chunked?n=<n>  n bytes of 'y', chunked (no length known in advance)
// /redirect       302 to /hello
inline void AddTestRoutes(TestSupport::LoopbackHttpServer& server) {
    auto& routes = server.Routes();
    routes.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("X-Test", "one");
        response.set_header("X-Test", "two");
        response.set_content("hello world", "text/plain");
    });
    routes.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1]);
        response.set_content(R"({"code":)" + std::string(request.matches[1]) + "}", "application/json");
    });
    routes.Get("/drop", [](const httplib::Request& request, httplib::Response&) {
        TestSupport::LoopbackHttpServer::DropConnection(request);
    });
    routes.Get("/slow", [&server](const httplib::Request& request, httplib::Response& response) {
        server.Pause(std::chrono::milliseconds(SizeParam(request, "ms", 1000)));
        response.set_content("late", "text/plain");
    });
    routes.Get("/bytes", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::string(SizeParam(request, "n", 0), 'x'), "application/octet-stream");
    });
    routes.Get("/chunked", [](const httplib::Request& request, httplib::Response& response) {
        const std::size_t total = SizeParam(request, "n", 0);
        response.set_chunked_content_provider("application/octet-stream",
                                              [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                                                  const std::size_t piece = std::min<std::size_t>(4096, total - sent);
                                                  if (piece > 0) {
                                                      const std::string bytes(piece, 'y');
                                                      sink.write(bytes.data(), bytes.size());
                                                      sent += piece;
                                                  }
                                                  if (sent == total) sink.done();
                                                  return true;
                                              });
    });
    routes.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/hello");
    });
}

// Runs the transfer until onDone (bounded); cancels it when the bound passes.
inline std::optional<TransferResult> RunTransfer(TransferRequest request, std::chrono::seconds limit = 10s) {
    std::optional<TransferResult> result;
    const auto id = HttpTransfer::Start(std::move(request), [&result](TransferResult done) { result = std::move(done); });
    if (!TestSupport::PumpUntil([&] { return result.has_value(); }, limit)) HttpTransfer::Cancel(id);
    return result;
}

inline TransferRequest Get(std::string url) {
    TransferRequest request;
    request.url = std::move(url);
    return request;
}

// Every transfer of a test has let go of its network resources.
inline bool AllTransfersReleased() {
    return TestSupport::PumpUntil([] { return HttpTransfer::ActiveCount() == 0; }, 5s);
}

}  // namespace NetTest
