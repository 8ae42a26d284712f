/*
 * Runs HttpTransfer against servers on loopback and checks results, streaming, cancellation,
 * threading, the bytes sent and TLS verification. Most tests build a request, let RunTransfer hand
 * back its result and compare that with what the server's routes answer. Tests that call
 * HttpTransfer::Start themselves must pump the main thread's queue to receive a callback, unless
 * they ask for delivery on the network thread. The CA bundle and the network thread count are
 * settings shared by the whole process, so tests that change them put them back at the end. Both
 * fixtures also check after each test that no transfer is still held.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <netinet/tcp.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/Engine/MainThreadQueue.h"
#include "Tests/Platform/Net/NetTestSupport.h"
#include "Tests/Support/ScratchFolder.h"
#include "Tests/Support/TestCertificates.h"

namespace NetTest {
namespace {

class HttpTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddTestRoutes(server_);
        server_.Start();
    }
    // Runs while server_ still exists, because fixture members are destroyed only after TearDown.
    void TearDown() override { EXPECT_TRUE(AllTransfersReleased()); }

    std::string Url(const std::string& path) const { return server_.BaseUrl() + path; }

    TestSupport::LoopbackHttpServer server_;
};

TEST_F(HttpTransferTest, SuccessCarriesStatusHeadersAndBody) {
    const auto result = RunTransfer(Get(Url("/hello")));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::Success) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hello world");
    EXPECT_TRUE(result->error.empty());
    EXPECT_EQ(result->Header("x-test"), "two");  // case-insensitive, the last one wins
    EXPECT_EQ(result->Header("CONTENT-LENGTH"), "11");
    EXPECT_EQ(result->Header("X-Missing"), std::nullopt);
}

// The redirect response carries a Location header, so finding none in the result shows that
// headers of the intermediate response were discarded.
TEST_F(HttpTransferTest, RedirectIsFollowedAndOnlyTheFinalResponseCounts) {
    const auto result = RunTransfer(Get(Url("/redirect")));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::Success) << result->error;
    EXPECT_EQ(result->body, "hello world");
    EXPECT_EQ(result->Header("Location"), std::nullopt);
}

// Two servers are needed: the secure one redirects once to the plain one, which must be refused,
// and once to itself, which must be followed. The second half shows that the refusal is about
// leaving https and not about redirects in general.
TEST(HttpTransferTls, ARedirectFromHttpsToPlainHttpIsRefused) {
    TestSupport::LoopbackHttpServer plain;
    AddTestRoutes(plain);
    plain.Start();
    TestSupport::ScratchFolder scratch;
    const auto certificates = TestSupport::TestCertificates::Create(scratch / "tls");
    TestSupport::LoopbackHttpServer secure(certificates);
    // Built before the route and captured by value, so the handler owns its copy of the address.
    const std::string target = plain.BaseUrl() + "/hello";
    secure.Routes().Get("/to-plain", [target](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(target);
    });
    secure.Routes().Get("/to-secure", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/hello-secure");
    });
    secure.Routes().Get("/hello-secure", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure", "text/plain");
    });
    secure.Start();
    // Without this the throw-away CA would be unknown and both transfers would fail on the
    // certificate before any redirect was seen.
    HttpTransfer::SetCaBundle(certificates.caFile.string());

    const auto refused = RunTransfer(Get(secure.BaseUrl() + "/to-plain"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, TransferResultKind::ProtocolError);
    EXPECT_NE(refused->error.find("redirect from https"), std::string::npos) << refused->error;
    // An error result alone would not prove this; the plain server's own count shows that the
    // redirect target was never requested.
    EXPECT_EQ(plain.RequestCount(), 0) << "nothing went out in the clear";

    const auto followed = RunTransfer(Get(secure.BaseUrl() + "/to-secure"));
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->kind, TransferResultKind::Success) << followed->error;
    EXPECT_EQ(followed->body, "secure");
    HttpTransfer::SetCaBundle(std::nullopt);
}

TEST_F(HttpTransferTest, ErrorStatusIsProtocolErrorWithStatusAndBody) {
    for (const int status : {400, 404, 500, 503}) {
        const auto result = RunTransfer(Get(Url("/status/" + std::to_string(status))));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->kind, TransferResultKind::ProtocolError) << status;
        EXPECT_EQ(result->status, status);
        // For 404 the expected body is {"code":404}, so the body of an error answer is kept and
        // not replaced by the error text.
        EXPECT_EQ(result->body, R"({"code":)" + std::to_string(status) + "}");
        EXPECT_NE(result->error.find(std::to_string(status)), std::string::npos) << result->error;
    }
}

// Covers two ways to get no answer: a route that drops the connection and a port where nobody
// listens. Status stays 0 in both, which tells them apart from an error status sent by a server.
TEST_F(HttpTransferTest, NoAnswerIsConnectionError) {
    TestSupport::LoopbackHttpServer stopped;
    stopped.Start();
    // The address is taken while the server runs, since the port belongs to the started server.
    const std::string refusedUrl = stopped.BaseUrl() + "/hello";
    stopped.Stop();  // nothing listens on that port any more

    for (const std::string& url : {Url("/drop"), refusedUrl}) {
        const auto result = RunTransfer(Get(url));
        ASSERT_TRUE(result) << url;
        EXPECT_EQ(result->kind, TransferResultKind::ConnectionError) << url;
        EXPECT_EQ(result->status, 0) << url;
        EXPECT_FALSE(result->error.empty()) << url;
    }
}

TEST_F(HttpTransferTest, TimeOutIsConnectionErrorSayingSo) {
    auto request = Get(Url("/slow?ms=5000"));
    request.timeout = 200ms;
    const auto result = RunTransfer(std::move(request));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::ConnectionError);
    // Leaving out the first letter matches both "Timeout" and "timeout".
    EXPECT_NE(result->error.find("imeout"), std::string::npos) << result->error;
}

TEST_F(HttpTransferTest, RequestsThatCannotBeSentFailAtOnceWithoutReachingTheNetwork) {
    struct Case {
        TransferRequest request;
        std::string errorMentions;
    };
    // Each case differs from a valid request in one header, so a failure can only come from that
    // header.
    const auto withHeader = [&](std::string name, std::string value) {
        auto request = Get(Url("/hello"));
        request.headers.emplace_back(std::move(name), std::move(value));
        return request;
    };
    auto badMethod = Get(Url("/hello"));
    // The space would split the request line, turning part of the method into a path.
    badMethod.method = "GET /other";
    std::vector<Case> cases;
    cases.push_back({Get("file:///etc/passwd"), "file"});
    cases.push_back({Get("ftp://127.0.0.1/file"), "ftp"});
    cases.push_back({Get("gopher://127.0.0.1/"), "gopher"});
    // Without a scheme the URL is refused instead of being completed with a guessed one.
    cases.push_back({Get("127.0.0.1/hello"), "http"});
    // Sent as it is, the line break would end this header and start a second one named X-Evil.
    cases.push_back({withHeader("X-Injected", "a\r\nX-Evil: 1"), "X-Injected"});
    cases.push_back({withHeader("Bad Name", "v"), "Bad Name"});
    cases.push_back({badMethod, "method"});

    for (auto& testCase : cases) {
        // Copied first, because the request is moved away on the next line and the messages below
        // still need its URL.
        const std::string url = testCase.request.url;
        const auto result = RunTransfer(std::move(testCase.request), 2s);
        ASSERT_TRUE(result) << url;
        EXPECT_EQ(result->kind, TransferResultKind::ConnectionError) << url;
        EXPECT_NE(result->error.find(testCase.errorMentions), std::string::npos) << result->error;
    }
    // The cases aimed at /hello would have been counted here had they been sent.
    EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(HttpTransferTest, SchemeIsAcceptedInAnyLetterCase) {
    std::string url = Url("/hello");
    // Only the first four characters change, so host, port and path stay as the server expects
    // them.
    url.replace(0, 4, "HTTP");
    const auto result = RunTransfer(Get(url));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::Success) << result->error;
}

// ---- Streaming, limits, throttling ----

TEST_F(HttpTransferTest, StreamingSinkGetsTheWholeBodyAndProgressReportsTheTotal) {
    constexpr std::int64_t kSize = 200'000;
    // Held by shared_ptr so that the callbacks own what they write to and stay valid for as long
    // as the transfer keeps them.
    auto received = std::make_shared<std::string>();
    auto lastProgress = std::make_shared<std::pair<std::int64_t, std::int64_t>>(0, 0);
    auto request = Get(Url("/bytes?n=" + std::to_string(kSize)));
    request.onData = [received](std::string_view chunk) {
        received->append(chunk);
        return true;
    };
    request.onProgress = [lastProgress](std::int64_t now, std::int64_t total) { *lastProgress = {now, total}; };

    const auto result = RunTransfer(std::move(request));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::Success) << result->error;
    EXPECT_TRUE(result->body.empty());  // streamed, not kept
    EXPECT_EQ(*received, std::string(kSize, 'x'));
    // The last report must equal the full size on both sides, so progress does not stop short of
    // the final chunk.
    EXPECT_EQ(*lastProgress, std::make_pair(kSize, kSize));
}

TEST_F(HttpTransferTest, ProgressTotalIsUnknownForAChunkedBody) {
    auto lastTotal = std::make_shared<std::int64_t>(0);
    auto request = Get(Url("/chunked?n=10000"));
    request.onProgress = [lastTotal](std::int64_t, std::int64_t total) { *lastTotal = total; };
    const auto result = RunTransfer(std::move(request));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body.size(), 10000u);
    // A chunked answer announces no length, and -1 says so. The start value 0 makes sure the
    // callback really ran.
    EXPECT_EQ(*lastTotal, -1);
}

TEST_F(HttpTransferTest, SinkThatRefusesAChunkAbortsAsDataProcessingError) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto request = Get(Url("/bytes?n=500000"));
    // The first call gives 1 < 2 and accepts, the second gives 2 < 2 and refuses. The body is
    // large enough to arrive in more than one chunk; with a single chunk the refusal would never
    // happen.
    request.onData = [calls](std::string_view) { return ++*calls < 2; };
    const auto result = RunTransfer(std::move(request));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::DataProcessingError);
    EXPECT_EQ(calls->load(), 2);  // never called after refusing
    EXPECT_FALSE(result->error.empty());
}

TEST_F(HttpTransferTest, SinkThatThrowsAbortsAsDataProcessingError) {
    auto request = Get(Url("/bytes?n=1000"));
    // The exception must not escape into the thread that runs the transfer; its text ends up in
    // the result's error.
    request.onData = [](std::string_view) -> bool { throw std::runtime_error("disk full"); };
    const auto result = RunTransfer(std::move(request));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::DataProcessingError);
    EXPECT_NE(result->error.find("disk full"), std::string::npos) << result->error;
}

TEST_F(HttpTransferTest, BodyLimitHoldsWithAndWithoutAKnownLength) {
    struct Case {
        std::string path;
        std::int64_t limit;
        TransferResultKind expected;
    };
    // The limit is inclusive: 5000 bytes pass a limit of 5000 and fail one of 4999. The chunked
    // cases announce no length, so there the limit has to be held against the bytes as they
    // arrive.
    const Case cases[] = {
        {"/bytes?n=5000", 4999, TransferResultKind::DataProcessingError},
        {"/chunked?n=50000", 20000, TransferResultKind::DataProcessingError},
        {"/bytes?n=5000", 5000, TransferResultKind::Success},
        {"/chunked?n=5000", 5000, TransferResultKind::Success},
    };
    for (const auto& testCase : cases) {
        auto request = Get(Url(testCase.path));
        request.maxBodyBytes = testCase.limit;
        const auto result = RunTransfer(std::move(request));
        ASSERT_TRUE(result) << testCase.path;
        EXPECT_EQ(result->kind, testCase.expected) << testCase.path << " limit " << testCase.limit << ": " << result->error;
    }
}

TEST_F(HttpTransferTest, ThrottleSlowsTheReceiveRate) {
    // 64 KiB at 128 KiB/s (less a 16 KiB start burst) needs about 0.37 s;
    // unthrottled it takes milliseconds.
    constexpr std::size_t kSize = 64 * 1024;
    auto request = Get(Url("/bytes?n=" + std::to_string(kSize)));
    request.maxBytesPerSecond = 128 * 1024;
    const auto started = std::chrono::steady_clock::now();
    const auto result = RunTransfer(std::move(request));
    const auto elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::Success) << result->error;
    EXPECT_EQ(result->body.size(), kSize);
    // A lower bound only, set somewhat under the computed time. An upper bound would fail on a
    // busy machine.
    EXPECT_GE(elapsed, 300ms);
}

// ---- Cancellation and threads ----

TEST_F(HttpTransferTest, CancelInFlightNeverCallsBackAndReleasesTheCallbacks) {
    // The token stands for whatever a caller's callbacks may own. All three callbacks hold a copy,
    // so the weak pointer expires only when every one of them has been destroyed.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool called = false;
    auto request = Get(Url("/slow?ms=30000"));
    request.onData = [token](std::string_view) { return true; };
    request.onProgress = [token](std::int64_t, std::int64_t) {};
    const auto id = HttpTransfer::Start(std::move(request), [token, &called](TransferResult) { called = true; });
    // Drops the test's own reference; otherwise watch could never expire.
    token.reset();

    // Waits until the server has seen the request, so that Cancel meets a transfer that is really
    // under way and not one still waiting to start.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return server_.RequestCount() == 1; }, 5s));
    HttpTransfer::Cancel(id);
    EXPECT_TRUE(watch.expired());  // everything the transfer held is gone with Cancel
    EXPECT_TRUE(AllTransfersReleased());
    // Gives a wrongly queued callback the chance to run before the check.
    TestSupport::PumpFor(50ms);
    EXPECT_FALSE(called);
    HttpTransfer::Cancel(id);  // again: harmless
}

TEST_F(HttpTransferTest, CancelAfterTheResultIsQueuedStillSuppressesTheCallback) {
    bool called = false;
    // An unsupported scheme fails without the network, so the result is ready almost at once,
    // while the callback can run only when the queue is pumped.
    const auto id = HttpTransfer::Start(Get("ftp://127.0.0.1/"), [&](TransferResult) { called = true; });
    HttpTransfer::Cancel(id);  // the failure is already posted, not yet drained
    TestSupport::PumpFor(20ms);
    EXPECT_FALSE(called);
}

TEST_F(HttpTransferTest, CancelOfFinishedOrUnknownTransfersIsHarmless) {
    // Filled when Start returns. The callback may read it because it runs during the pump below,
    // after the assignment.
    std::optional<HttpTransfer::Id> id;
    int calls = 0;
    id = HttpTransfer::Start(Get(Url("/hello")), [&](TransferResult) {
        ++calls;
        HttpTransfer::Cancel(*id);  // from inside its own completion
    });
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return calls > 0; }, 10s));
    HttpTransfer::Cancel(*id);
    // An id that no transfer in this test was given; Cancel has to ignore it.
    HttpTransfer::Cancel(987654321);
    TestSupport::PumpFor(20ms);
    EXPECT_EQ(calls, 1);
}

// The sink runs on another thread while Start may not yet have returned, so the id travels through
// an atomic. The sink returns true after cancelling, which means the transfer ends because of
// Cancel and not because a chunk was refused.
TEST_F(HttpTransferTest, SinkMayCancelItsOwnTransfer) {
    auto id = std::make_shared<std::atomic<HttpTransfer::Id>>(0);
    auto chunks = std::make_shared<std::atomic<int>>(0);
    bool called = false;
    auto request = Get(Url("/bytes?n=500000"));
    request.onData = [id, chunks](std::string_view) {
        // The loop below treats 0 as "not stored yet", so it relies on Start returning a non-zero
        // id.
        ++*chunks;
        while (id->load() == 0) std::this_thread::yield();
        HttpTransfer::Cancel(id->load());
        return true;
    };
    id->store(HttpTransfer::Start(std::move(request), [&](TransferResult) { called = true; }));
    EXPECT_TRUE(AllTransfersReleased());
    TestSupport::PumpFor(20ms);
    EXPECT_FALSE(called);
    // The body needs several chunks, so a count of one shows that none was delivered after the
    // cancel.
    EXPECT_EQ(chunks->load(), 1);
}

// Sixteen transfers are started from separate threads, and those with an even index are cancelled
// from yet another one. The odd ones must call back exactly once and the even ones not at all.
TEST_F(HttpTransferTest, TransfersRunSideBySideAndStartAndCancelFromAnyThread) {
    constexpr int kCount = 16;
    // Needs no lock: the callbacks run on the main thread while it pumps, and the same thread
    // reads the counts.
    std::vector<int> calls(kCount, 0);
    std::vector<std::future<HttpTransfer::Id>> starts;
    for (int i = 0; i < kCount; ++i) {
        starts.push_back(std::async(std::launch::async, [&, i] {
            return HttpTransfer::Start(Get(Url("/slow?ms=300")), [&calls, i](TransferResult result) {
                EXPECT_EQ(result.kind, TransferResultKind::Success) << result.error;
                ++calls[i];
            });
        }));
    }
    std::vector<HttpTransfer::Id> ids;
    // Collects the ids in index order, whichever thread finished first, so ids[i] belongs to
    // calls[i].
    for (auto& start : starts) ids.push_back(start.get());
    std::thread canceller([&] {
        for (int i = 0; i < kCount; i += 2) HttpTransfer::Cancel(ids[i]);
    });
    // Nothing has pumped the queue up to here, so even a transfer that finished before its cancel
    // has not called back yet.
    canceller.join();

    ASSERT_TRUE(TestSupport::PumpUntil([&] {
        for (int i = 1; i < kCount; i += 2) if (calls[i] == 0) return false;
        return true;
    }, 10s));
    // Keeps pumping after the odd ones are done, to catch a late callback of a cancelled transfer
    // or a second one of a finished transfer.
    TestSupport::PumpFor(50ms);
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(calls[i], i % 2 == 0 ? 0 : 1) << i;
}

TEST_F(HttpTransferTest, NetworkThreadCompletionsChainTransfersWithoutTheMainThread) {
    // Each completion starts the next transfer from the network thread; the main
    // thread's queue is never drained meanwhile.
    constexpr int kChain = 20;
    // Set exactly once, either by the twentieth success or by the first failure, which ends the
    // chain with a lower count.
    std::promise<int> finished;
    std::atomic<int> succeeded{0};
    // A std::function, because the lambda has to call itself through a name. It captures the
    // locals by reference, so they must outlive the chain.
    std::function<void()> startNext = [&] {
        HttpTransfer::Start(Get(Url("/hello")), [&](TransferResult result) {
            if (result.kind == TransferResultKind::Success) ++succeeded;
            if (succeeded.load() < kChain && result.kind == TransferResultKind::Success) {
                startNext();
            } else {
                finished.set_value(succeeded.load());
            }
        }, Platform::Net::DeliverOn::NetworkThread);
    };
    startNext();
    auto outcome = finished.get_future();
    // Blocks on the future instead of pumping. If completions went through the main thread's
    // queue, this would time out.
    ASSERT_EQ(outcome.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(outcome.get(), kChain);
    EXPECT_TRUE(Platform::Engine::MainThreadQueue::Empty());
    // One after another they reuse one kept-alive connection, which the server
    // sends on without delay (TCP_NODELAY).
    const auto sockets = server_.ServerSideSockets();
    // A second socket would mean that the connection was not reused between transfers.
    ASSERT_EQ(sockets.size(), 1u);
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    ASSERT_EQ(::getsockopt(sockets[0], IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_NE(noDelay, 0);
}

// Six transfers, each slow enough to overlap the others, on three threads: every thread must
// complete at least one, and none may complete on the thread running the test.
TEST_F(HttpTransferTest, TransfersSpreadOverTheNetworkThreads) {
    HttpTransfer::SetNetworkThreadCount(3);
    EXPECT_EQ(HttpTransfer::NetworkThreadCount(), 3);
    // Guards the set below, since callbacks arrive from three threads at once.
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> done{0};
    for (int i = 0; i < 6; ++i) {
        HttpTransfer::Start(Get(Url("/slow?ms=200")), [&](TransferResult result) {
            EXPECT_EQ(result.kind, TransferResultKind::Success) << result.error;
            {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            ++done;  // last: the test may end once it sees the count
        }, Platform::Net::DeliverOn::NetworkThread);
    }
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return done.load() == 6; }, 10s));
    // Read without the lock: each callback inserts before it raises done, so having seen 6 means
    // that all insertions are finished and visible.
    EXPECT_EQ(threads.size(), 3u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    // 0 selects the default count, which also restores the setting for the tests that follow.
    HttpTransfer::SetNetworkThreadCount(0);
    EXPECT_EQ(HttpTransfer::NetworkThreadCount(), HttpTransfer::DefaultNetworkThreadCount());
}

// ---- What goes on the wire ----

// Accepts one connection on loopback, keeps the raw request, answers "ok".
class RawRequestCapture {
public:
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back. Listening begins before the constructor returns, so a client may connect at once, even
    // if the thread has not reached accept yet.
    RawRequestCapture() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Also tells getsockname how much room it has, and is overwritten with the length used.
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 1) != 0)
            throw std::runtime_error("cannot listen");
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve uses listener_, which must be ready by then.
        thread_ = std::thread([this] { Serve(); });
    }
    // Joins before closing, as Serve may still be polling the listener. If no client ever
    // connects, this takes up to the five seconds of that poll.
    ~RawRequestCapture() {
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    int Port() const { return port_; }
    // Waits for the thread to end, so captured_ is no longer being written when it is read. The
    // joinable check allows a second call and the later destructor.
    std::string Captured() {
        if (thread_.joinable()) thread_.join();
        return captured_;
    }

private:
    // Handles one connection and returns. Each wait is limited to five seconds, so a client that
    // stays away or stalls cannot block the joining thread for good.
    void Serve() {
        pollfd wait{listener_, POLLIN, 0};
        if (::poll(&wait, 1, 5000) != 1) return;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        char buffer[4096];
        // One read may return only part of a request, so pieces are appended until head and body
        // are both there. A closed connection, an error or a timeout ends the loop with what has
        // arrived.
        while (!Complete()) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 5000) != 1) break;
            const ssize_t got = ::read(connection, buffer, sizeof buffer);
            if (got <= 0) break;
            captured_.append(buffer, static_cast<std::size_t>(got));
        }
        // The length matches the two bytes of "ok", so the client knows where the body ends before
        // the connection closes.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        (void)!::write(connection, answer.data(), answer.size());
        ::close(connection);
    }
    // True once the blank line and the announced number of body bytes have arrived. With
    // "Content-Length: 3" the digits begin 16 characters after the match, stoul stops at the line
    // break, and the text must reach 3 bytes past the 4 of the blank line. Without that header,
    // the body counts as empty.
    bool Complete() const {
        const auto end = captured_.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        const auto length = captured_.find("Content-Length: ");
        const std::size_t body = length == std::string::npos ? 0 : std::stoul(captured_.substr(length + 16));
        return captured_.size() >= end + 4 + body;
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string captured_;
};

TEST(HttpTransferWire, HeadersGoOutInOrderAndTheBodyRaw) {
    RawRequestCapture capture;
    TransferRequest request;
    request.method = "POST";
    // The double slash is deliberate: the path must go out as given, not tidied into a single
    // slash.
    request.url = "http://127.0.0.1:" + std::to_string(capture.Port()) + "/api//open/100021";
    request.headers = {{"Content-Type", "application/json"}, {"Client-Sign", "-33240834"},
                       {"Client-Timestamp", "1700000000001"}, {"Client-App-Id", "100001"},
                       {"Client-Route-Key", "638456115"}};
    request.body = "{\n  \"packetId\": \"2\"\n}";
    const auto result = RunTransfer(std::move(request));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::Success) << result->error;
    EXPECT_EQ(result->body, "ok");

    const std::string raw = capture.Captured();
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(raw.rfind("POST /api//open/100021 HTTP/1.1\r\n", 0), 0u) << raw;
    // Every search starts where the previous header was found, so a header that is present but too
    // early counts as missing.
    std::size_t at = 0;
    for (const char* line : {"Content-Type: application/json\r\n", "Client-Sign: -33240834\r\n",
                             "Client-Timestamp: 1700000000001\r\n", "Client-App-Id: 100001\r\n",
                             "Client-Route-Key: 638456115\r\n"}) {
        const auto found = raw.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order in\n" << raw;
        at = found;
    }
    // The request set neither of these, so nothing may be added to it on its own: no Expect header
    // and no form type next to the JSON one.
    EXPECT_EQ(raw.find("Expect:"), std::string::npos);
    EXPECT_EQ(raw.find("x-www-form-urlencoded"), std::string::npos);
    // Skips the four characters of the blank line; the rest must be the body with its line breaks
    // and spaces untouched.
    EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), "{\n  \"packetId\": \"2\"\n}");
}

TEST(HttpTransferWire, RawUploadWithoutATypeCarriesNone) {
    RawRequestCapture capture;
    TransferRequest request;
    request.method = "PUT";
    request.url = "http://127.0.0.1:" + std::to_string(capture.Port()) + "/upload";
    // The explicit length is needed because the first byte is a zero, at which a plain C string
    // would end. It also shows that the body is not cut at a zero byte on its way out.
    request.body = std::string("\0\x01\x02", 3);
    const auto result = RunTransfer(std::move(request));
    ASSERT_TRUE(result);
    const std::string raw = capture.Captured();
    EXPECT_EQ(raw.rfind("PUT /upload HTTP/1.1\r\n", 0), 0u) << raw;
    EXPECT_EQ(raw.find("Content-Type"), std::string::npos) << raw;
    EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), std::string("\0\x01\x02", 3));
}

// ---- TLS ----

class HttpTransferTlsTest : public ::testing::Test {
protected:
    // The server is built here and not as a plain member, so that TearDown can destroy it before
    // its final check.
    void SetUp() override {
        server_.emplace(certificates_);
        AddTestRoutes(*server_);
        server_->Start();
    }
    // Goes back to the system's store first, so a later test does not inherit this fixture's CA.
    void TearDown() override {
        HttpTransfer::SetCaBundle(std::nullopt);
        server_.reset();
        EXPECT_TRUE(AllTransfersReleased());
    }

    TestSupport::ScratchFolder folder_{"net-tls"};
    // Declared after folder_, because members are initialised in order and this one writes into
    // that folder.
    TestSupport::TestCertificates certificates_ = TestSupport::TestCertificates::Create(folder_.Path());
    std::optional<TestSupport::LoopbackHttpServer> server_;
};

TEST_F(HttpTransferTlsTest, TrustedCertificateSucceeds) {
    HttpTransfer::SetCaBundle(certificates_.caFile.string());
    const auto result = RunTransfer(Get(server_->BaseUrl() + "/hello"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::Success) << result->error;
    EXPECT_EQ(result->body, "hello world");
}

TEST_F(HttpTransferTlsTest, UntrustedCertificateIsAConnectionError) {
    // Two ways not to know the issuer: the system's store, and a bundle holding a different CA.
    // The second shows that having some bundle set is not enough.
    const std::optional<std::string> stores[] = {
        std::nullopt,  // the system's store does not know the throw-away CA
        TestSupport::TestCertificates::CreateUnrelatedCa(folder_.Path()).string(),
    };
    for (const auto& store : stores) {
        HttpTransfer::SetCaBundle(store);
        // The counter keeps growing over the process's life, so the test compares with the value
        // before the transfer and not with a fixed number.
        const std::size_t unverifiedBefore = HttpTransfer::UnverifiedPeerCount();
        const auto result = RunTransfer(Get(server_->BaseUrl() + "/hello"));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->kind, TransferResultKind::ConnectionError) << store.value_or("system store");
        EXPECT_NE(result->error.find("the server's certificate could not be verified"), std::string::npos)
            << result->error;
        EXPECT_EQ(HttpTransfer::UnverifiedPeerCount(), unverifiedBefore + 1);
        EXPECT_TRUE(result->body.empty());
    }
    // Checked after both attempts: verification fails during the handshake, before the request
    // itself would be sent.
    EXPECT_EQ(server_->RequestCount(), 0);
}

}  // namespace
}  // namespace NetTest
