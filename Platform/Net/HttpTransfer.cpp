#include "Platform/Net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/MainThreadQueue.h"
#include "Platform/Net/HeaderSyntax.h"

namespace Platform::Net {

namespace {

using Engine::MainThreadQueue;

// ---- Small text helpers ----

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Returns an error text when the request cannot be sent at all.
std::optional<std::string> CheckRequest(const TransferRequest& request) {
    const auto schemeEnd = request.url.find("://");
    if (schemeEnd == std::string::npos) return "Invalid URL \"" + request.url + "\": only http and https URLs are accepted";
    const std::string_view scheme(request.url.data(), schemeEnd);
    if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https"))
        return "Unsupported URL scheme \"" + std::string(scheme) + "\": only http and https URLs are accepted";
    if (!IsHttpToken(request.method)) return "Invalid request method \"" + request.method + "\"";
    for (const auto& [name, value] : request.headers) {
        if (!IsHttpToken(name)) return "Invalid request header name \"" + name + "\"";
        if (!IsSafeHeaderValue(value)) return "Invalid value for request header \"" + name + "\"";
    }
    return std::nullopt;
}

// ---- Error mapping ----

TransferResultKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return TransferResultKind::Success;
        // The response arrived but could not be taken in.
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_ABORTED_BY_CALLBACK:
            return TransferResultKind::DataProcessingError;
        // The server answered, but not acceptably under the protocol.
        case CURLE_HTTP_RETURNED_ERROR:
        case CURLE_TOO_MANY_REDIRECTS:
            return TransferResultKind::ProtocolError;
        // Everything else means no usable answer reached us: resolution,
        // connection, TLS, time-outs, resets, empty or truncated replies.
        default:
            return TransferResultKind::ConnectionError;
    }
}

// Transfers refused because the peer's certificate did not verify; a program
// can tell its user where trusted CA certificates come from.
constinit std::atomic<std::size_t> unverifiedPeers{0};

bool IsUnverifiedPeer(CURLcode code) {
    return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_ISSUER_ERROR;
}

std::string DescribeCurlError(CURLcode code, const char* detail) {
    std::string text = curl_easy_strerror(code);
    if (detail && *detail) {
        std::string_view extra = Trim(detail);
        if (!extra.empty() && extra != text) text.append(": ").append(extra);
    }
    // libcurl's own words name the mechanism, not what happened to the user's request.
    if (IsUnverifiedPeer(code))
        return "the server's certificate could not be verified with the trusted CA certificates (" + text + ")";
    if (code == CURLE_SSL_CACERT_BADFILE) return "the CA certificate bundle could not be read (" + text + ")";
    return text;
}

// ---- Transfer state ----

// The callbacks of one transfer, shared by the thread that started it, the
// network thread and the main thread. The mutex is held while a network-thread
// callback runs, so Cancel can wait it out; it is recursive because a callback
// may cancel its own transfer.
struct Callbacks {
    std::recursive_mutex mutex;
    bool cancelled = false;
    bool delivered = false;
    DeliverOn deliverOn = DeliverOn::MainThread;
    HttpTransfer::DoneCallback onDone;
    std::function<bool(std::string_view)> onData;
    std::function<void(std::int64_t, std::int64_t)> onProgress;
};

class NetworkWorker;

// Transfers that may still report: started and neither delivered nor cancelled,
// each with the network thread that runs it.
struct Registry {
    struct Entry {
        std::shared_ptr<Callbacks> callbacks;
        NetworkWorker* worker = nullptr;
    };
    std::mutex mutex;
    std::unordered_map<HttpTransfer::Id, Entry> entries;

    void Add(HttpTransfer::Id id, std::shared_ptr<Callbacks> callbacks, NetworkWorker* worker) {
        std::lock_guard lock(mutex);
        entries.emplace(id, Entry{std::move(callbacks), worker});
    }
    std::optional<Entry> Take(HttpTransfer::Id id) {
        std::lock_guard lock(mutex);
        auto it = entries.find(id);
        if (it == entries.end()) return std::nullopt;
        auto entry = std::move(it->second);
        entries.erase(it);
        return entry;
    }
};

// The transfer's onDone, once: empty when it was cancelled or already delivered.
HttpTransfer::DoneCallback TakeDone(Registry& registry, HttpTransfer::Id id, const std::shared_ptr<Callbacks>& callbacks) {
    HttpTransfer::DoneCallback done;
    {
        std::lock_guard lock(callbacks->mutex);
        if (callbacks->cancelled || callbacks->delivered) return nullptr;
        callbacks->delivered = true;
        done = std::move(callbacks->onDone);
        callbacks->onData = nullptr;
        callbacks->onProgress = nullptr;
    }
    registry.Take(id);
    return done;
}

// Hands the result over where the transfer asked for it. On the main thread it
// is skipped when the transfer was cancelled before the task ran; on the network
// thread a failing handler is logged and the thread goes on.
void Deliver(const std::shared_ptr<Registry>& registry, HttpTransfer::Id id, std::shared_ptr<Callbacks> callbacks,
             TransferResult result) {
    if (callbacks->deliverOn == DeliverOn::MainThread) {
        MainThreadQueue::Post([registry, id, callbacks = std::move(callbacks), result = std::move(result)]() mutable {
            if (auto done = TakeDone(*registry, id, callbacks)) done(std::move(result));
        });
        return;
    }
    auto done = TakeDone(*registry, id, callbacks);
    if (!done) return;
    try {
        done(std::move(result));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[HttpTransfer] completion handler failed: ") + error.what());
    } catch (...) {
        Engine::Log::Error("[HttpTransfer] completion handler failed");
    }
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// One transfer as the network thread owns it.
struct Transfer {
    HttpTransfer::Id id = 0;
    TransferRequest request;  // kept alive: curl reads url and body from it
    std::shared_ptr<Callbacks> callbacks;
    bool streams = false;  // the body goes to onData and is not kept
    std::optional<std::string> caBundle;
    std::optional<std::string> refusal;  // why the request cannot be sent at all
    bool dropCaFolder = false;  // see Configure
    CURLSH* share = nullptr;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
    TransferResult result;
    std::string statusLine;
    std::int64_t received = 0;
    std::optional<std::string> abortReason;  // set when our own callback stopped the transfer
    // Receive throttle: when the first byte came, and until when the transfer rests.
    std::optional<std::chrono::steady_clock::time_point> throttleStart;
    std::optional<std::chrono::steady_clock::time_point> pausedUntil;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

bool HeaderGiven(const TransferRequest& request, std::string_view name) {
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
}

std::int64_t ExpectedLength(CURL* easy) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return -1;
    return length;
}

// How long to hold back `length` more bytes to keep the average receive rate
// within the limit; a small burst is allowed at the start.
std::optional<std::chrono::steady_clock::duration> ThrottleWait(Transfer& transfer, size_t length) {
    const auto& limit = transfer.request.maxBytesPerSecond;
    if (!limit || *limit <= 0) return std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    if (!transfer.throttleStart) transfer.throttleStart = now;
    const double rate = static_cast<double>(*limit);
    const double burst = std::min(rate, 16.0 * 1024);
    const double elapsed = std::chrono::duration<double>(now - *transfer.throttleStart).count();
    const double wanted = static_cast<double>(transfer.received) + static_cast<double>(length);
    if (wanted <= burst + rate * elapsed) return std::nullopt;
    const double wait = (wanted - burst) / rate - elapsed;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wait));
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (length == 0) return 0;
    if (const auto wait = ThrottleWait(transfer, length)) {
        // curl keeps the chunk and hands it over again once the network thread resumes us.
        transfer.pausedUntil = std::chrono::steady_clock::now() + *wait;
        return CURL_WRITEFUNC_PAUSE;
    }
    transfer.received += static_cast<std::int64_t>(length);
    if (transfer.request.maxBodyBytes && transfer.received > *transfer.request.maxBodyBytes) {
        transfer.abortReason = "Response body exceeds the limit of " + std::to_string(*transfer.request.maxBodyBytes) + " bytes";
        return 0;
    }
    const std::string_view chunk(data, length);
    std::lock_guard lock(transfer.callbacks->mutex);
    if (transfer.callbacks->cancelled) {
        transfer.abortReason = "Transfer cancelled";
        return 0;
    }
    try {
        if (transfer.callbacks->onData) {
            if (!transfer.callbacks->onData(chunk)) {
                transfer.abortReason = "Download aborted by the data handler";
                return 0;
            }
        } else if (!transfer.streams) {
            transfer.result.body.append(chunk);
        }
        if (transfer.callbacks->onProgress) transfer.callbacks->onProgress(transfer.received, ExpectedLength(transfer.easy.get()));
    } catch (const std::exception& error) {
        transfer.abortReason = std::string("Data handler failed: ") + error.what();
        return 0;
    } catch (...) {
        transfer.abortReason = "Data handler failed";
        return 0;
    }
    return length;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new response begins (after a redirect or an interim 1xx): only the last one counts.
        transfer.statusLine = std::string(line);
        transfer.result.headers.clear();
    } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !transfer.result.headers.empty()) {
        auto& value = transfer.result.headers.back().second;  // obsolete line folding
        value.append(" ").append(Trim(line));
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer.result.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                             std::string(Trim(line.substr(colon + 1))));
    }
    return length;
}

bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

// Sets every option of the easy handle; false when curl refuses one.
bool Configure(Transfer& transfer) {
    CURL* easy = transfer.easy.get();
    const TransferRequest& request = transfer.request;
    bool ok = true;
    const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };

    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may never leave TLS: what an https address promises must not
    // be answered in the clear.
    set(CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(request.url) ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 8L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (transfer.caBundle) set(CURLOPT_CAINFO, transfer.caBundle->c_str());
    // With a CA folder as well as the CA file, libcurl builds the certificate
    // store again for every connection; with the file alone it builds it once per
    // multi handle and keeps it for all later connections.
    if (transfer.dropCaFolder) set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    if (transfer.share) set(CURLOPT_SHARE, transfer.share);
    set(CURLOPT_TCP_NODELAY, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    if (request.timeout.count() > 0) set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    if (request.maxBodyBytes) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*request.maxBodyBytes));
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));

    const bool hasBody = !request.body.empty();
    if (request.method == "GET" && !hasBody) {
        set(CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
    } else {
        if (request.method == "POST") set(CURLOPT_POST, 1L);
        else set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (hasBody || request.method == "POST") {
            set(CURLOPT_POSTFIELDS, request.body.data());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
    }

    curl_slist* list = nullptr;
    const auto append = [&](const std::string& line) {
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) ok = false;
        else list = grown;
    };
    for (const auto& [name, value] : request.headers) append(value.empty() ? name + ";" : name + ": " + value);
    // A raw upload carries no implied form type, and never waits for "100 Continue".
    if (!HeaderGiven(request, "Content-Type")) append("Content-Type:");
    if (!HeaderGiven(request, "Expect")) append("Expect:");
    transfer.headerList.reset(list);
    set(CURLOPT_HTTPHEADER, list);
    return ok;
}

TransferResult ResultOf(Transfer& transfer, CURLcode code) {
    TransferResult result = std::move(transfer.result);
    long status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    if (code == CURLE_OK) {
        if (status >= 400) {
            result.kind = TransferResultKind::ProtocolError;
            result.error = transfer.statusLine.empty() ? "HTTP status " + std::to_string(status) : transfer.statusLine;
        } else {
            result.kind = TransferResultKind::Success;
            result.error.clear();
        }
    } else if (transfer.abortReason) {
        result.kind = TransferResultKind::DataProcessingError;
        result.error = *transfer.abortReason;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && IsHttps(transfer.request.url) && status >= 300 && status < 400) {
        result.kind = TransferResultKind::ProtocolError;
        result.error = "Refused a redirect from https to a plain http address";
    } else {
        result.kind = KindOf(code);
        result.error = DescribeCurlError(code, transfer.errorBuffer);
        if (IsUnverifiedPeer(code)) unverifiedPeers.fetch_add(1);
    }
    return result;
}

// ---- The network threads ----

// Set once the network threads have been torn down at exit: objects destroyed
// later (say, a request held by another process-wide object) may still cancel,
// and find nothing left to do. Constant-initialised and trivially destructible,
// so it outlives every dynamic object.
constinit std::atomic<bool> networkStopped{false};

using RunningTransfers = std::map<HttpTransfer::Id, std::unique_ptr<Transfer>>;

// DNS answers and TLS sessions, shared by the multi handles of all network
// threads (connections stay with the thread that opened them).
class SharedCurlState {
public:
    SharedCurlState() : share_(curl_share_init()) {
        curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &Lock);
        curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &Unlock);
        curl_share_setopt(share_, CURLSHOPT_USERDATA, static_cast<void*>(this));
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~SharedCurlState() { curl_share_cleanup(share_); }
    SharedCurlState(const SharedCurlState&) = delete;
    SharedCurlState& operator=(const SharedCurlState&) = delete;

    CURLSH* Handle() const { return share_; }

private:
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
        static_cast<SharedCurlState*>(user)->MutexFor(data).lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* user) { static_cast<SharedCurlState*>(user)->MutexFor(data).unlock(); }
    std::mutex& MutexFor(curl_lock_data data) {
        return mutexes_[static_cast<std::size_t>(data) % mutexes_.size()];
    }

    CURLSH* share_;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
};

// One network thread with its own multi handle and the transfers it runs.
class NetworkWorker {
public:
    explicit NetworkWorker(std::shared_ptr<Registry> registry) : registry_(std::move(registry)) {
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
        threadId_ = thread_.get_id();
    }

    ~NetworkWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
        curl_multi_cleanup(multi_);
    }

    NetworkWorker(const NetworkWorker&) = delete;
    NetworkWorker& operator=(const NetworkWorker&) = delete;

    void Enqueue(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            pendingStarts_.push_back(std::move(transfer));
            ++held_;
        }
        curl_multi_wakeup(multi_);
    }

    void Cancel(HttpTransfer::Id id) {
        {
            std::lock_guard lock(mutex_);
            pendingCancels_.push_back(id);
        }
        curl_multi_wakeup(multi_);
    }

    bool IsThisThread() const { return std::this_thread::get_id() == threadId_; }

    std::size_t Held() {
        std::lock_guard lock(mutex_);
        return held_;
    }

private:
    void Run() {
        // Transfers in flight, owned here; only this thread touches them.
        RunningTransfers running;
        while (true) {
            std::deque<std::unique_ptr<Transfer>> starts;
            std::vector<HttpTransfer::Id> cancels;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                starts.swap(pendingStarts_);
                cancels.swap(pendingCancels_);
            }
            for (auto& transfer : starts) Begin(std::move(transfer), running);
            for (const auto id : cancels) {
                if (auto it = running.find(id); it != running.end()) Remove(running, it);
            }

            ResumeRested(running);

            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                void* user = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
                auto& transfer = *static_cast<Transfer*>(user);
                const auto id = transfer.id;
                TransferResult result = ResultOf(transfer, message->data.result);
                auto callbacks = transfer.callbacks;
                // Removed first: its connection goes back to the cache and its count
                // drops, so a transfer the completion starts can reuse both here.
                if (auto it = running.find(id); it != running.end()) Remove(running, it);  // invalidates transfer
                Deliver(registry_, id, std::move(callbacks), std::move(result));
            }
            curl_multi_poll(multi_, nullptr, 0, PollMilliseconds(EarliestResume(running)), nullptr);
        }
        while (!running.empty()) Remove(running, running.begin());
        std::lock_guard lock(mutex_);
        held_ -= pendingStarts_.size();
        pendingStarts_.clear();
    }

    // Resumes throttled transfers whose rest is over.
    static void ResumeRested(RunningTransfers& running) {
        for (auto& [id, transfer] : running) {
            if (transfer->pausedUntil && *transfer->pausedUntil <= std::chrono::steady_clock::now()) {
                transfer->pausedUntil.reset();
                curl_easy_pause(transfer->easy.get(), CURLPAUSE_CONT);  // may pause again at once
            }
        }
    }

    static std::optional<std::chrono::steady_clock::time_point> EarliestResume(const RunningTransfers& running) {
        std::optional<std::chrono::steady_clock::time_point> earliest;
        for (const auto& [id, transfer] : running) {
            if (transfer->pausedUntil && (!earliest || *transfer->pausedUntil < *earliest)) earliest = transfer->pausedUntil;
        }
        return earliest;
    }

    static int PollMilliseconds(std::optional<std::chrono::steady_clock::time_point> wakeAt) {
        constexpr int kLongest = 1000;
        if (!wakeAt) return kLongest;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wakeAt - std::chrono::steady_clock::now()).count();
        return static_cast<int>(std::clamp<std::int64_t>(left, 0, kLongest));
    }

    void Begin(std::unique_ptr<Transfer> transfer, RunningTransfers& running) {
        bool cancelled;
        {
            std::lock_guard lock(transfer->callbacks->mutex);
            cancelled = transfer->callbacks->cancelled;
        }
        if (cancelled) {
            Release(*transfer);
            return;
        }
        if (!transfer->refusal) transfer->easy.reset(curl_easy_init());
        if (transfer->refusal || !transfer->easy || !Configure(*transfer) ||
            curl_multi_add_handle(multi_, transfer->easy.get()) != CURLM_OK) {
            TransferResult result;
            result.kind = TransferResultKind::ConnectionError;
            result.error = transfer->refusal.value_or("Could not set up the transfer");
            const auto id = transfer->id;
            auto callbacks = transfer->callbacks;
            Release(*transfer);
            Deliver(registry_, id, std::move(callbacks), std::move(result));
            return;
        }
        const auto id = transfer->id;
        running.emplace(id, std::move(transfer));
    }

    void Remove(RunningTransfers& running, RunningTransfers::iterator it) {
        curl_multi_remove_handle(multi_, it->second->easy.get());
        Release(*it->second);
        running.erase(it);
    }

    // Drops the transfer's network-side callbacks (their captures die here) and its count.
    void Release(Transfer& transfer) {
        std::function<bool(std::string_view)> onData;
        std::function<void(std::int64_t, std::int64_t)> onProgress;
        {
            std::lock_guard lock(transfer.callbacks->mutex);
            onData = std::move(transfer.callbacks->onData);
            onProgress = std::move(transfer.callbacks->onProgress);
            transfer.callbacks->onData = nullptr;
            transfer.callbacks->onProgress = nullptr;
        }
        std::lock_guard lock(mutex_);
        --held_;
    }

    std::shared_ptr<Registry> registry_;
    std::mutex mutex_;  // guards everything below it
    std::deque<std::unique_ptr<Transfer>> pendingStarts_;
    std::vector<HttpTransfer::Id> pendingCancels_;
    std::size_t held_ = 0;
    bool stopping_ = false;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::thread::id threadId_;
};

constexpr int kMostNetworkThreads = 16;

// The network threads of the process; a new transfer goes to the one that holds
// the fewest, among the first `threadCount`.
class NetworkPool {
public:
    static NetworkPool& Instance() {
        static NetworkPool instance;
        return instance;
    }

    HttpTransfer::Id Start(TransferRequest request, HttpTransfer::DoneCallback onDone, DeliverOn deliverOn) {
        const HttpTransfer::Id id = nextId_.fetch_add(1);
        auto callbacks = std::make_shared<Callbacks>();
        callbacks->onDone = std::move(onDone);
        callbacks->deliverOn = deliverOn;
        const bool streams = static_cast<bool>(request.onData);
        // The live callbacks sit here, where Cancel can drop them.
        callbacks->onData = std::move(request.onData);
        callbacks->onProgress = std::move(request.onProgress);

        auto transfer = std::make_unique<Transfer>();
        // Refused requests fail on a network thread too, never inside Start.
        transfer->refusal = CheckRequest(request);
        transfer->id = id;
        transfer->streams = streams;
        transfer->request = std::move(request);
        transfer->callbacks = callbacks;
        transfer->share = shared_->Handle();
        NetworkWorker* worker = nullptr;
        {
            std::lock_guard lock(mutex_);
            transfer->caBundle = caBundle_;
            transfer->dropCaFolder = caBundle_.has_value() || systemCaFileExists_;
            worker = &LeastBusyWorker();
        }
        registry_->Add(id, std::move(callbacks), worker);
        worker->Enqueue(std::move(transfer));
        return id;
    }

    void Cancel(HttpTransfer::Id id) {
        auto entry = registry_->Take(id);
        if (!entry) return;
        auto& callbacks = entry->callbacks;
        HttpTransfer::DoneCallback onDone;
        std::function<bool(std::string_view)> onData;
        std::function<void(std::int64_t, std::int64_t)> onProgress;
        {
            // Waits for a network-thread callback of this transfer to return.
            std::lock_guard lock(callbacks->mutex);
            callbacks->cancelled = true;
            onDone = std::move(callbacks->onDone);
            if (!entry->worker->IsThisThread()) {
                // On its own network thread a callback of this transfer may be running
                // right now; its functions are released when the transfer is removed.
                onData = std::move(callbacks->onData);
                onProgress = std::move(callbacks->onProgress);
            }
        }
        entry->worker->Cancel(id);
        // The captured state is released here, on the cancelling thread.
    }

    void SetCaBundle(std::optional<std::string> pemPath) {
        std::lock_guard lock(mutex_);
        caBundle_ = std::move(pemPath);
    }

    void SetThreadCount(int count) {
        std::lock_guard lock(mutex_);
        threadCount_ = count <= 0 ? HttpTransfer::DefaultNetworkThreadCount() : std::min(count, kMostNetworkThreads);
    }

    int ThreadCount() {
        std::lock_guard lock(mutex_);
        return threadCount_;
    }

    std::size_t ActiveCount() {
        std::lock_guard lock(mutex_);
        std::size_t held = 0;
        for (const auto& worker : workers_) held += worker->Held();
        return held;
    }

    NetworkPool(const NetworkPool&) = delete;
    NetworkPool& operator=(const NetworkPool&) = delete;

private:
    NetworkPool() {
        // The queue's storage must outlive this object: touching it first makes
        // it constructed earlier, hence destroyed later.
        MainThreadQueue::Empty();
        curl_global_init(CURL_GLOBAL_DEFAULT);
        shared_.emplace();
        systemCaFileExists_ = SystemCaFileExists();
    }

    ~NetworkPool() {
        networkStopped = true;
        workers_.clear();  // joins every thread
        shared_.reset();
        curl_global_cleanup();
    }

    // The CA file libcurl uses by default, when it has one that exists.
    static bool SystemCaFileExists() {
        std::unique_ptr<CURL, EasyDeleter> probe(curl_easy_init());
        char* path = nullptr;
        if (!probe || curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &path) != CURLE_OK || !path) return false;
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    }

    // mutex_ held.
    NetworkWorker& LeastBusyWorker() {
        NetworkWorker* best = nullptr;
        std::size_t bestHeld = 0;
        const std::size_t usable = std::min(workers_.size(), static_cast<std::size_t>(threadCount_));
        for (std::size_t i = 0; i < usable; ++i) {
            const std::size_t held = workers_[i]->Held();
            if (!best || held < bestHeld) {
                best = workers_[i].get();
                bestHeld = held;
            }
        }
        if ((!best || bestHeld > 0) && usable < static_cast<std::size_t>(threadCount_) && usable == workers_.size()) {
            workers_.push_back(std::make_unique<NetworkWorker>(registry_));
            return *workers_.back();
        }
        return *best;
    }

    std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
    std::atomic<HttpTransfer::Id> nextId_{1};
    std::optional<SharedCurlState> shared_;
    bool systemCaFileExists_ = false;
    std::mutex mutex_;  // guards everything below it
    std::optional<std::string> caBundle_;
    int threadCount_ = HttpTransfer::DefaultNetworkThreadCount();
    std::vector<std::unique_ptr<NetworkWorker>> workers_;
};

}  // namespace

const char* TransferResultKindName(TransferResultKind kind) {
    switch (kind) {
        case TransferResultKind::Success: return "Success";
        case TransferResultKind::ConnectionError: return "ConnectionError";
        case TransferResultKind::ProtocolError: return "ProtocolError";
        case TransferResultKind::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

std::optional<std::string> TransferResult::Header(std::string_view name) const {
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (EqualsIgnoreCase(it->first, name)) return it->second;
    }
    return std::nullopt;
}

// After the network threads' teardown at exit, everything here is a quiet no-op.

int HttpTransfer::DefaultNetworkThreadCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores / 2), 1, 4);
}

HttpTransfer::Id HttpTransfer::Start(TransferRequest request, DoneCallback onDone, DeliverOn deliverOn) {
    if (networkStopped) return 0;
    return NetworkPool::Instance().Start(std::move(request), std::move(onDone), deliverOn);
}

void HttpTransfer::Cancel(Id id) {
    if (!networkStopped) NetworkPool::Instance().Cancel(id);
}

void HttpTransfer::SetCaBundle(std::optional<std::string> pemPath) {
    if (!networkStopped) NetworkPool::Instance().SetCaBundle(std::move(pemPath));
}

void HttpTransfer::SetNetworkThreadCount(int count) {
    if (!networkStopped) NetworkPool::Instance().SetThreadCount(count);
}

int HttpTransfer::NetworkThreadCount() { return networkStopped ? 0 : NetworkPool::Instance().ThreadCount(); }

std::size_t HttpTransfer::ActiveCount() { return networkStopped ? 0 : NetworkPool::Instance().ActiveCount(); }

std::size_t HttpTransfer::UnverifiedPeerCount() { return unverifiedPeers.load(); }

}  // namespace Platform::Net
