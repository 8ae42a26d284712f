#include "Platform/Packages/Detail/BundleFetch.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/MainThreadQueue.h"
#include "Platform/Packages/AtomicFile.h"
#include "Platform/Packages/Detail/RemoteTextFetch.h"
#include "Platform/Packages/Sha256.h"

namespace Platform::Packages::Detail {

namespace fs = std::filesystem;

namespace {

constexpr auto ProgressInterval = std::chrono::milliseconds(50);
constexpr std::size_t FileBufferBytes = 256 * 1024;

// Generous, but bounded: a stalled transfer must end some day. The floor rate is
// far below any network the game is played on.
std::chrono::milliseconds TransferTimeout(std::int64_t size) {
    constexpr std::int64_t floorBytesPerSecond = 16 * 1024;
    return std::chrono::seconds(60 + size / floorBytesPerSecond);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// The receiving end of one attempt. Written on the network thread while the
// transfer runs, read on the main thread once it has ended (or been cancelled).
struct BundleFetch::Sink : std::enable_shared_from_this<Sink> {
    fs::path tempFile;
    std::vector<char> buffer = std::vector<char>(FileBufferBytes);
    std::unique_ptr<std::FILE, FileCloser> file;
    Sha256 hasher;
    std::int64_t expected = 0;
    std::atomic<std::int64_t> received{0};
    bool writeFailed = false;
    bool tooLong = false;
    std::weak_ptr<BundleFetch> owner;
    std::atomic<bool> progressQueued{false};
    std::chrono::steady_clock::time_point lastProgress{};

    bool Open() {
        file.reset(std::fopen(tempFile.c_str(), "wbxe"));
        if (!file) return false;
        std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());
        return true;
    }

    // Network thread.
    bool Write(std::string_view chunk) {
        const std::int64_t total = received.load(std::memory_order_relaxed) + static_cast<std::int64_t>(chunk.size());
        if (total > expected) {
            tooLong = true;
            return false;
        }
        if (std::fwrite(chunk.data(), 1, chunk.size(), file.get()) != chunk.size()) {
            writeFailed = true;
            return false;
        }
        hasher.Update(chunk);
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

    // Main thread, after the transfer ended: flushes and closes; false on a write error.
    bool Close() {
        if (!file) return false;
        const bool ok = std::fflush(file.get()) == 0 && !writeFailed;
        return (std::fclose(file.release()) == 0) && ok;
    }

    void Discard() {
        file.reset();
        std::error_code ec;
        fs::remove(tempFile, ec);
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

void BundleFetch::StartAttempt() {
    const bool useFallback = attempt_ % 2 == 1;
    ++attempt_;
    std::error_code ec;
    fs::create_directories(plan_.tempFolder, ec);
    sink_ = std::make_shared<Sink>();
    sink_->tempFile = AtomicFile::TemporaryName(plan_.tempFolder, plan_.bundle.fileName);
    sink_->expected = plan_.bundle.size;
    sink_->owner = weak_from_this();
    if (!sink_->Open()) {
        const std::string problem = "cannot create " + sink_->tempFile.string() + ": " + std::strerror(errno);
        Engine::MainThreadQueue::Post([weak = weak_from_this(), problem] {
            if (auto self = weak.lock()) self->Finish(false, self->plan_.bundle.fileName + ": " + problem);
        });
        return;
    }

    Net::TransferRequest request;
    request.url = useFallback ? plan_.fallbackUrl : plan_.mainUrl;
    request.timeout = TransferTimeout(plan_.bundle.size);
    request.maxBodyBytes = plan_.bundle.size;
    request.onData = [sink = sink_](std::string_view chunk) { return sink->Write(chunk); };
    transfer_ = Net::HttpTransfer::Start(std::move(request), [weak = weak_from_this()](Net::TransferResult result) {
        if (auto self = weak.lock()) self->OnTransferDone(std::move(result));
    });
}

std::optional<std::string> BundleFetch::Accept(const Net::TransferResult& result) {
    const std::string url = attempt_ % 2 == 1 ? plan_.mainUrl : plan_.fallbackUrl;
    const bool closed = sink_->Close();
    if (result.status >= 300) return "GET " + url + ": HTTP " + std::to_string(result.status);
    if (sink_->tooLong) return "GET " + url + ": more bytes than the manifest's " + std::to_string(plan_.bundle.size);
    if (result.kind != Net::TransferResultKind::Success || result.status < 200) {
        return RemoteTextFetch::DescribeFailure(url, result);
    }
    if (!closed) return "cannot write " + sink_->tempFile.string();
    const std::int64_t received = sink_->received.load();
    if (received != plan_.bundle.size) {
        return "GET " + url + ": size mismatch, expected " + std::to_string(plan_.bundle.size) + " bytes, received " +
               std::to_string(received);
    }
    if (sink_->hasher.FinishHex() != plan_.bundle.sha256) return "GET " + url + ": SHA-256 mismatch";
    std::error_code ec;
    fs::rename(sink_->tempFile, plan_.cacheFile, ec);
    if (ec) return "cannot move " + sink_->tempFile.string() + " into the cache: " + ec.message();
    return std::nullopt;
}

void BundleFetch::OnTransferDone(Net::TransferResult result) {
    transfer_.reset();
    auto keepAlive = shared_from_this();  // a listener may let go of this fetch
    const auto problem = Accept(result);
    if (!problem) {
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
