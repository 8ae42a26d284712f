#include "Platform/Packages/Detail/BundleFetch.h"

#include <chrono>
#include <system_error>

#include "Platform/Engine/Log.h"
#include "Platform/Packages/Detail/RemoteTextFetch.h"
#include "Platform/Packages/Detail/WriterPool.h"
#include "Platform/Packages/PackageTempFiles.h"

namespace Platform::Packages::Detail {

namespace fs = std::filesystem;

namespace {

constexpr auto ProgressInterval = std::chrono::milliseconds(50);

// Generous, but bounded: a stalled transfer must end some day. The floor rate is
// far below any network the game is played on.
std::chrono::milliseconds TransferTimeout(std::int64_t size) {
    constexpr std::int64_t floorBytesPerSecond = 16 * 1024;
    return std::chrono::seconds(60 + size / floorBytesPerSecond);
}

}  // namespace

// The receiving end of one attempt. The network thread counts the bytes and
// hands them to the writer, which hashes and writes them on the writer pool.
struct BundleFetch::Sink {
    Sink(fs::path file, std::string attemptUrl, std::int64_t expectedBytes, std::weak_ptr<BundleFetch> fetch)
        : writer(std::move(file)), url(std::move(attemptUrl)), expected(expectedBytes), owner(std::move(fetch)) {}

    StreamingFileWriter writer;
    const std::string url;
    const std::int64_t expected;
    const std::weak_ptr<BundleFetch> owner;
    std::atomic<std::int64_t> received{0};
    std::atomic<bool> tooLong{false};
    std::chrono::steady_clock::time_point lastProgress{};  // network thread only

    // Network thread. A body longer than the manifest's size ends the transfer at
    // once: nothing past that size is ever written.
    bool Write(std::string_view chunk) {
        const std::int64_t total = received.load(std::memory_order_relaxed) + static_cast<std::int64_t>(chunk.size());
        if (total > expected) {
            tooLong = true;
            return false;
        }
        if (!writer.Append(chunk)) return false;
        received.store(total, std::memory_order_relaxed);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastProgress >= ProgressInterval) {
            lastProgress = now;
            if (auto fetch = owner.lock()) fetch->NotifyProgress();
        }
        return true;
    }
};

std::shared_ptr<BundleFetch> BundleFetch::Start(BundleFetchPlan plan, std::weak_ptr<BundleFetchListener> listener) {
    std::shared_ptr<BundleFetch> fetch(new BundleFetch(std::move(plan)));
    fetch->listeners_.push_back(std::move(listener));
    fetch->StartAttempt();
    return fetch;
}

BundleFetch::BundleFetch(BundleFetchPlan plan) : plan_(std::move(plan)) {}

BundleFetch::~BundleFetch() {
    // The writer first: a network thread waiting for room in it wakes, so the
    // cancel below never waits for the disk.
    if (sink_) sink_->writer.Abandon();
    if (transfer_) Net::HttpTransfer::Cancel(*transfer_);
}

bool BundleFetch::Subscribe(std::weak_ptr<BundleFetchListener> listener) {
    std::lock_guard lock(mutex_);
    if (done_) return false;
    listeners_.push_back(std::move(listener));
    return true;
}

bool BundleFetch::IsDone() const {
    std::lock_guard lock(mutex_);
    return done_;
}

bool BundleFetch::Succeeded() const {
    std::lock_guard lock(mutex_);
    return succeeded_;
}

std::string BundleFetch::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool BundleFetch::FailedOnStorage() const {
    std::lock_guard lock(mutex_);
    return storageFailure_;
}

std::int64_t BundleFetch::ReceivedBytes() const {
    std::lock_guard lock(mutex_);
    if (succeeded_) return plan_.bundle.size;
    return sink_ ? sink_->received.load(std::memory_order_relaxed) : 0;
}

const std::string& BundleFetch::UrlOf(int attempt) const { return attempt % 2 == 1 ? plan_.mainUrl : plan_.fallbackUrl; }

void BundleFetch::StartAttempt() {
    std::lock_guard lock(mutex_);
    if (done_) return;
    const int attempt = ++attempt_;
    std::error_code ec;
    fs::create_directories(plan_.tempFolder, ec);
    try {
        sink_ = std::make_shared<Sink>(PackageTempFiles::TemporaryName(plan_.tempFolder, plan_.bundle.fileName),
                                       UrlOf(attempt), plan_.bundle.size, weak_from_this());
    } catch (const std::exception& error) {
        sink_.reset();
        storageFailure_ = true;  // the temporary file could not be made
        FinishLater(plan_.bundle.fileName + ": " + error.what());
        return;
    }

    Net::TransferRequest request;
    request.url = sink_->url;
    request.timeout = TransferTimeout(plan_.bundle.size);
    request.onData = [sink = sink_](std::string_view chunk) { return sink->Write(chunk); };
    transfer_ = Net::HttpTransfer::Start(
        std::move(request),
        [weak = weak_from_this()](Net::TransferResult result) {
            if (auto self = weak.lock()) self->OnTransferDone(std::move(result));
        },
        Net::DeliverOn::NetworkThread);
}

// Callers may hold locks of their own: the end is reported from the writer pool.
void BundleFetch::FinishLater(std::string error) {
    WriterPool::Shared()->Post([weak = weak_from_this(), error = std::move(error)]() mutable {
        if (auto self = weak.lock()) self->Finish(false, std::move(error));
    });
}

// Network thread: the writer finishes the file on the pool, which then judges it.
void BundleFetch::OnTransferDone(Net::TransferResult result) {
    std::shared_ptr<Sink> sink;
    {
        std::lock_guard lock(mutex_);
        transfer_.reset();
        if (done_) return;
        sink = sink_;
    }
    if (!sink) return;
    sink->writer.FinishAsync([weak = weak_from_this(), sink, result = std::move(result)](StreamingFileWriter::Outcome outcome) {
        if (auto self = weak.lock()) self->OnFileWritten(sink, result, outcome);
    });
}

std::optional<std::string> BundleFetch::Accept(const Sink& sink, const Net::TransferResult& result,
                                               const StreamingFileWriter::Outcome& outcome) const {
    const std::string& url = sink.url;
    if (result.status >= 300) return "GET " + url + ": HTTP " + std::to_string(result.status);
    if (sink.tooLong) {
        return "GET " + url + ": the body is longer than the " + std::to_string(plan_.bundle.size) +
               " bytes the manifest names";
    }
    if (result.kind != Net::TransferResultKind::Success || result.status < 200) {
        return RemoteTextFetch::DescribeFailure(url, result);
    }
    if (!outcome.written) return outcome.error;
    if (outcome.bytes != plan_.bundle.size) {
        return "GET " + url + ": size mismatch, expected " + std::to_string(plan_.bundle.size) + " bytes, received " +
               std::to_string(outcome.bytes);
    }
    if (outcome.sha256 != plan_.bundle.sha256) return "GET " + url + ": SHA-256 mismatch";
    return std::nullopt;
}

// Writer pool: the file is closed; it enters the cache only when it is right.
void BundleFetch::OnFileWritten(const std::shared_ptr<Sink>& sink, const Net::TransferResult& result,
                                const StreamingFileWriter::Outcome& outcome) {
    auto problem = Accept(*sink, result, outcome);
    // A failed write aborts the transfer as well: the write is the cause then.
    bool storage = problem && !outcome.written && result.status < 300 && !sink->tooLong;
    if (storage) problem = outcome.error;
    if (!problem) {
        std::error_code ec;
        fs::rename(sink->writer.File(), plan_.cacheFile, ec);
        if (ec) problem = "cannot move " + sink->writer.File().string() + " into the cache: " + ec.message();
        storage = static_cast<bool>(ec);
    }
    if (!problem) {
        Finish(true, {});
        return;
    }
    sink->writer.Abandon();
    int attempt;
    {
        std::lock_guard lock(mutex_);
        attempt = attempt_;
        storageFailure_ = storage;
    }
    Engine::Log::Warning("[ResourcePackage] download of " + plan_.bundle.fileName + " failed (attempt " +
                         std::to_string(attempt) + "/" + std::to_string(plan_.maxAttempts) + "): " + *problem);
    if (attempt < plan_.maxAttempts) {
        StartAttempt();
        return;
    }
    Finish(false, plan_.bundle.fileName + ": " + *problem + " (" + std::to_string(attempt) + " attempts)");
}

void BundleFetch::Finish(bool succeeded, std::string error) {
    auto keepAlive = shared_from_this();  // a listener may let go of this fetch
    std::vector<std::weak_ptr<BundleFetchListener>> listeners;
    std::shared_ptr<Sink> sink;
    {
        std::lock_guard lock(mutex_);
        if (done_) return;
        done_ = true;
        succeeded_ = succeeded;
        error_ = std::move(error);
        listeners.swap(listeners_);
        sink = std::move(sink_);
    }
    if (sink) sink->writer.Abandon();  // after a success the file has its final name already
    for (const auto& weak : listeners) {
        if (auto listener = weak.lock()) listener->OnFetchDone(*this);
    }
}

void BundleFetch::NotifyProgress() {
    std::vector<std::weak_ptr<BundleFetchListener>> listeners;
    {
        std::lock_guard lock(mutex_);
        listeners = listeners_;
    }
    for (const auto& weak : listeners) {
        if (auto listener = weak.lock()) listener->OnFetchProgress();
    }
}

}  // namespace Platform::Packages::Detail
