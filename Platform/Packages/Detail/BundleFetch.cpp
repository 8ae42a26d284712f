#include "Platform/Packages/Detail/BundleFetch.h"

#include <chrono>
#include <system_error>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/MainThreadQueue.h"
#include "Platform/Packages/PackageTempFiles.h"
#include "Platform/Packages/Detail/RemoteTextFetch.h"
#include "Platform/Packages/Detail/StreamingFileWriter.h"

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
// hands them to the writer (which hashes and writes them on its own thread); the
// main thread finishes or abandons it once the transfer has ended or been
// cancelled.
struct BundleFetch::Sink : std::enable_shared_from_this<Sink> {
    std::unique_ptr<StreamingFileWriter> writer;
    std::int64_t expected = 0;
    std::atomic<std::int64_t> received{0};
    bool tooLong = false;
    std::weak_ptr<BundleFetch> owner;
    std::atomic<bool> progressQueued{false};
    std::chrono::steady_clock::time_point lastProgress{};

    // Network thread.
    bool Write(std::string_view chunk) {
        const std::int64_t total = received.load(std::memory_order_relaxed) + static_cast<std::int64_t>(chunk.size());
        if (total > expected) {
            tooLong = true;
            return false;
        }
        writer->Append(chunk);
        received.store(total, std::memory_order_relaxed);
        ReportProgress();
        return true;
    }

    // At most one progress notice queued per fetch, and not more often than the
    // interval. The owner is only ever locked on the main thread, so the fetch is
    // never destroyed on the network thread.
    void ReportProgress() {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastProgress < ProgressInterval || progressQueued.exchange(true)) return;
        lastProgress = now;
        Engine::MainThreadQueue::Post([self = shared_from_this()] {
            self->progressQueued.store(false);
            if (auto fetch = self->owner.lock()) fetch->NotifyProgress();
        });
    }

    void Discard() {
        if (writer) writer->Abandon();
    }
};

std::shared_ptr<BundleFetch> BundleFetch::Start(BundleFetchPlan plan) {
    std::shared_ptr<BundleFetch> fetch(new BundleFetch(std::move(plan)));
    fetch->StartAttempt();
    return fetch;
}

BundleFetch::BundleFetch(BundleFetchPlan plan) : plan_(std::move(plan)) {}

BundleFetch::~BundleFetch() {
    // Once Cancel returns the sink is no longer written, so it can go.
    if (transfer_) Net::HttpTransfer::Cancel(*transfer_);
    DiscardSink();
}

void BundleFetch::Subscribe(std::weak_ptr<BundleFetchListener> listener) { listeners_.push_back(std::move(listener)); }

std::int64_t BundleFetch::ReceivedBytes() const {
    if (succeeded_) return plan_.bundle.size;
    return sink_ ? sink_->received.load(std::memory_order_relaxed) : 0;
}

const std::string& BundleFetch::AttemptUrl() const { return attempt_ % 2 == 1 ? plan_.mainUrl : plan_.fallbackUrl; }

void BundleFetch::StartAttempt() {
    ++attempt_;
    std::error_code ec;
    fs::create_directories(plan_.tempFolder, ec);
    sink_ = std::make_shared<Sink>();
    sink_->expected = plan_.bundle.size;
    sink_->owner = weak_from_this();
    try {
        sink_->writer = std::make_unique<StreamingFileWriter>(
            PackageTempFiles::TemporaryName(plan_.tempFolder, plan_.bundle.fileName));
    } catch (const std::exception& error) {
        sink_.reset();
        storageFailure_ = true;
        Engine::MainThreadQueue::Post([weak = weak_from_this(), problem = std::string(error.what())] {
            if (auto self = weak.lock()) self->Finish(false, self->plan_.bundle.fileName + ": " + problem);
        });
        return;
    }

    Net::TransferRequest request;
    request.url = AttemptUrl();
    request.timeout = TransferTimeout(plan_.bundle.size);
    request.maxBodyBytes = plan_.bundle.size;
    request.onData = [sink = sink_](std::string_view chunk) { return sink->Write(chunk); };
    transfer_ = Net::HttpTransfer::Start(std::move(request), [weak = weak_from_this()](Net::TransferResult result) {
        if (auto self = weak.lock()) self->OnTransferDone(std::move(result));
    });
}

std::optional<std::string> BundleFetch::Accept(const Net::TransferResult& result) {
    const std::string& url = AttemptUrl();
    const auto outcome = sink_->writer->Finish();
    storageFailure_ = false;
    if (result.status >= 300) return "GET " + url + ": HTTP " + std::to_string(result.status);
    if (sink_->tooLong) return "GET " + url + ": more bytes than the manifest's " + std::to_string(plan_.bundle.size);
    // A failed write aborts the transfer too: the write is the cause.
    if (!outcome.written) {
        storageFailure_ = true;
        return outcome.error;
    }
    if (result.kind != Net::TransferResultKind::Success || result.status < 200) {
        return RemoteTextFetch::DescribeFailure(url, result);
    }
    if (outcome.bytes != plan_.bundle.size) {
        return "GET " + url + ": size mismatch, expected " + std::to_string(plan_.bundle.size) + " bytes, received " +
               std::to_string(outcome.bytes);
    }
    if (outcome.sha256 != plan_.bundle.sha256) return "GET " + url + ": SHA-256 mismatch";
    std::error_code ec;
    fs::rename(sink_->writer->File(), plan_.cacheFile, ec);
    storageFailure_ = static_cast<bool>(ec);
    if (ec) return "cannot move " + sink_->writer->File().string() + " into the cache: " + ec.message();
    return std::nullopt;
}

void BundleFetch::OnTransferDone(Net::TransferResult result) {
    transfer_.reset();
    auto keepAlive = shared_from_this();  // a listener may let go of this fetch
    const auto problem = Accept(result);
    if (!problem) {
        sink_->writer.reset();  // finished: the file now has its final name
        sink_.reset();
        Finish(true, {});
        return;
    }
    DiscardSink();
    Engine::Log::Warning("[ResourcePackage] download of " + plan_.bundle.fileName + " failed (attempt " +
                         std::to_string(attempt_) + "/" + std::to_string(plan_.maxAttempts) + "): " + *problem);
    if (attempt_ < plan_.maxAttempts) {
        StartAttempt();
        return;
    }
    Finish(false, plan_.bundle.fileName + ": " + *problem + " (" + std::to_string(attempt_) + " attempts)");
}

void BundleFetch::Finish(bool succeeded, std::string error) {
    if (done_) return;
    auto keepAlive = shared_from_this();
    done_ = true;
    succeeded_ = succeeded;
    error_ = std::move(error);
    DiscardSink();
    const auto listeners = listeners_;
    for (const auto& weak : listeners) {
        if (auto listener = weak.lock()) listener->OnFetchDone(*this);
    }
}

void BundleFetch::NotifyProgress() {
    const auto listeners = listeners_;
    for (const auto& weak : listeners) {
        if (auto listener = weak.lock()) listener->OnFetchProgress();
    }
}

void BundleFetch::DiscardSink() {
    if (sink_) sink_->Discard();
    sink_.reset();
}

}  // namespace Platform::Packages::Detail
