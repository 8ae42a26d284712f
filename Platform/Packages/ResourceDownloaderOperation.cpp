/*
 * Turns a list of bundles into one asynchronous operation that reports byte and file counts while
 * a DownloadBatch does the fetching. BeginDownload builds the batch and hands it a wake function,
 * which posts Bookkeep to the main thread. Bookkeep copies the batch's snapshot into the counters
 * and then fails, completes or emits an update. The counters and the callback are touched only by
 * this class's own methods, not by the batch, which shares just the context and the bundle list.
 */
#include "Platform/Packages/ResourceDownloaderOperation.h"

#include <algorithm>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/MainThreadQueue.h"
#include "Platform/Packages/Detail/DownloadBatch.h"
#include "Platform/Packages/Detail/DownloadContext.h"

namespace Platform::Packages {

namespace {
constexpr auto UpdateInterval = std::chrono::milliseconds(100);
}

// Zero or negative settings are raised to usable ones: concurrency 0 becomes 1 and retries -1
// becomes 0. A setup error is only stored here and surfaces when BeginDownload runs.
ResourceDownloaderOperation::ResourceDownloaderOperation(std::shared_ptr<Detail::DownloadContext> context,
                                                         std::vector<BundleInfo> bundles, int concurrency, int retries,
                                                         std::string setupError)
    : context_(std::move(context)),
      bundles_(std::make_shared<const std::vector<BundleInfo>>(std::move(bundles))),
      concurrency_(std::max(1, concurrency)),
      retries_(std::max(0, retries)),
      setupError_(std::move(setupError)) {
    for (const auto& bundle : *bundles_) totalBytes_ += bundle.size;
}

ResourceDownloaderOperation::~ResourceDownloaderOperation() {
    if (batch_) batch_->Stop();
}

std::vector<std::string> ResourceDownloaderOperation::FileNames() const {
    std::vector<std::string> names;
    for (const auto& bundle : *bundles_) names.push_back(bundle.fileName);
    return names;
}

void ResourceDownloaderOperation::BeginDownload() {
    if (begun_) {
        Engine::Log::Warning("[ResourcePackage] BeginDownload called again on a downloader; ignored");
        return;
    }
    // Never reset, so a finished, failed or cancelled downloader cannot be started again.
    begun_ = true;
    MarkRunning();
    if (!setupError_.empty()) {
        Fail(setupError_);
        return;
    }
    if (!context_ || bundles_->empty()) {
        Complete();
        return;
    }
    // Bookkeeping reaches the main thread through its queue, at most one call waiting at a time.
    auto wake = [weak = std::weak_ptr<AsyncOperation>(shared_from_this())] {
        Engine::MainThreadQueue::Post([weak] {
            if (auto self = weak.lock()) std::static_pointer_cast<ResourceDownloaderOperation>(self)->Bookkeep();
        });
    };
    // The batch counts tries, not retries: retries_ 2 gives 3 attempts per file.
    batch_ = std::make_shared<Detail::DownloadBatch>(context_, bundles_, Addresses(), retries_ + 1, concurrency_,
                                                     std::move(wake));
    batch_->Start();
    Bookkeep();  // everything may be in the cache already
}

// The addresses are asked for here, on the main thread, for every file at once.
std::vector<Detail::BundleAddresses> ResourceDownloaderOperation::Addresses() const {
    std::vector<Detail::BundleAddresses> addresses;
    addresses.reserve(bundles_->size());
    for (const BundleInfo& bundle : *bundles_) {
        addresses.push_back({context_->remote->GetRemoteMainURL(bundle.fileName),
                             context_->remote->GetRemoteFallbackURL(bundle.fileName)});
    }
    return addresses;
}

void ResourceDownloaderOperation::CancelDownload() {
    // Cancelling before BeginDownload has no effect, and a later BeginDownload still starts.
    if (Status() != Engine::OperationStatus::Running) return;
    if (batch_) batch_->Stop();
    Fail("download cancelled");
}

void ResourceDownloaderOperation::Bookkeep() {
    // A wake-up posted before a cancel or failure can still arrive afterwards; it must not change
    // the settled result.
    if (Status() != Engine::OperationStatus::Running || !batch_) return;
    const auto state = batch_->TakeSnapshot();
    doneCount_ = state.doneCount;
    currentBytes_ = state.bytes;
    if (state.failed) {
        batch_->Stop();
        // Set before Fail, so the kind is already in place when the failure becomes visible.
        errorKind_ = state.failedOnStorage ? DownloadErrorKind::Storage : DownloadErrorKind::Network;
        Fail(state.error);
    } else if (state.finished) {
        Complete();
    } else {
        EmitUpdate(false);
    }
}

void ResourceDownloaderOperation::Complete() {
    doneCount_ = TotalDownloadCount();
    currentBytes_ = totalBytes_;
    SetProgress(1.0f);
    EmitUpdate(true);
    Succeed();
}

DownloadUpdateData ResourceDownloaderOperation::Snapshot() const {
    DownloadUpdateData data;
    data.TotalDownloadCount = TotalDownloadCount();
    data.CurrentDownloadCount = doneCount_;
    data.TotalDownloadBytes = totalBytes_;
    data.CurrentDownloadBytes = currentBytes_;
    // Progress goes by bytes, so 50 of 200 gives 0.25. If every size is zero it goes by files, 1
    // of 4 also giving 0.25, and an empty list counts as done, which avoids dividing by zero.
    if (totalBytes_ > 0) {
        data.Progress = static_cast<float>(static_cast<double>(data.CurrentDownloadBytes) / static_cast<double>(totalBytes_));
    } else {
        data.Progress = data.TotalDownloadCount == 0 ? 1.0f
                                                     : static_cast<float>(doneCount_) / static_cast<float>(data.TotalDownloadCount);
    }
    return data;
}

void ResourceDownloaderOperation::EmitUpdate(bool force) {
    const auto data = Snapshot();
    SetProgress(data.Progress);
    if (!callback_) return;
    const auto now = std::chrono::steady_clock::now();
    // Progress was already set above, so throttling holds back only the callback; the forced last
    // update always passes.
    if (!force && now - lastUpdate_ < UpdateInterval) return;
    lastUpdate_ = now;
    auto callback = callback_;  // the callback may replace itself
    callback(data);
}

}  // namespace Platform::Packages
