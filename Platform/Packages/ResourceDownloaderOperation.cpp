#include "Platform/Packages/ResourceDownloaderOperation.h"

#include <algorithm>

#include "Platform/Engine/Log.h"
#include "Platform/Packages/Detail/DownloadContext.h"

namespace Platform::Packages {

namespace {
constexpr auto UpdateInterval = std::chrono::milliseconds(100);
}

ResourceDownloaderOperation::ResourceDownloaderOperation(std::shared_ptr<Detail::DownloadContext> context,
                                                         std::vector<BundleInfo> bundles, int concurrency, int retries,
                                                         std::string setupError)
    : context_(std::move(context)),
      bundles_(std::move(bundles)),
      concurrency_(std::max(1, concurrency)),
      retries_(std::max(0, retries)),
      setupError_(std::move(setupError)) {
    for (const auto& bundle : bundles_) totalBytes_ += bundle.size;
}

ResourceDownloaderOperation::~ResourceDownloaderOperation() = default;

std::int64_t ResourceDownloaderOperation::CurrentDownloadBytes() const {
    std::int64_t bytes = doneBytes_;
    for (const auto& fetch : active_) bytes += fetch->ReceivedBytes();
    return bytes;
}

std::vector<std::string> ResourceDownloaderOperation::FileNames() const {
    std::vector<std::string> names;
    for (const auto& bundle : bundles_) names.push_back(bundle.fileName);
    return names;
}

void ResourceDownloaderOperation::BeginDownload() {
    if (begun_) {
        Engine::Log::Warning("[ResourcePackage] BeginDownload called again on a downloader; ignored");
        return;
    }
    begun_ = true;
    MarkRunning();
    if (!setupError_.empty()) {
        Fail(setupError_);
        return;
    }
    Pump();
}

void ResourceDownloaderOperation::CancelDownload() {
    if (Status() != Engine::OperationStatus::Running) return;
    active_.clear();
    Fail("download cancelled");
}

void ResourceDownloaderOperation::Pump() {
    while (static_cast<int>(active_.size()) < concurrency_ && next_ < bundles_.size()) {
        const BundleInfo& bundle = bundles_[next_++];
        if (!context_ || context_->cache.HoldsBundle(bundle)) {
            // Another downloader brought it in meanwhile.
            ++doneCount_;
            doneBytes_ += bundle.size;
            continue;
        }
        Detail::BundleFetchPlan plan;
        plan.bundle = bundle;
        plan.mainUrl = context_->remote->GetRemoteMainURL(bundle.fileName);
        plan.fallbackUrl = context_->remote->GetRemoteFallbackURL(bundle.fileName);
        plan.maxAttempts = retries_ + 1;
        plan.cacheFile = context_->cache.BundlePath(bundle);
        plan.tempFolder = context_->tempFolder;
        auto fetch = context_->registry.Acquire(plan);
        // The listener base is private: alias this downloader's ownership instead of casting.
        fetch->Subscribe(std::shared_ptr<Detail::BundleFetchListener>(shared_from_this(),
                                                                      static_cast<Detail::BundleFetchListener*>(this)));
        active_.push_back(std::move(fetch));
    }
    if (active_.empty() && next_ == bundles_.size()) Complete();
}

void ResourceDownloaderOperation::Complete() {
    SetProgress(1.0f);
    EmitUpdate(true);
    Succeed();
}

void ResourceDownloaderOperation::OnFetchProgress() {
    if (Status() == Engine::OperationStatus::Running) EmitUpdate(false);
}

void ResourceDownloaderOperation::OnFetchDone(const Detail::BundleFetch& fetch) {
    auto found = std::find_if(active_.begin(), active_.end(), [&](const auto& held) { return held.get() == &fetch; });
    if (found == active_.end() || Status() != Engine::OperationStatus::Running) return;
    auto keepAlive = shared_from_this();
    auto finished = std::move(*found);
    active_.erase(found);
    if (!finished->Succeeded()) {
        active_.clear();
        errorKind_ = finished->FailedOnStorage() ? DownloadErrorKind::Storage : DownloadErrorKind::Network;
        Fail(std::string(errorKind_ == DownloadErrorKind::Storage ? "download failed (storage): "
                                                                   : "download failed: ") +
             finished->Error());
        return;
    }
    ++doneCount_;
    doneBytes_ += finished->Bundle().size;
    Pump();
    if (Status() == Engine::OperationStatus::Running) EmitUpdate(false);
}

DownloadUpdateData ResourceDownloaderOperation::Snapshot() const {
    DownloadUpdateData data;
    data.TotalDownloadCount = TotalDownloadCount();
    data.CurrentDownloadCount = doneCount_;
    data.TotalDownloadBytes = totalBytes_;
    data.CurrentDownloadBytes = CurrentDownloadBytes();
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
    if (!force && now - lastUpdate_ < UpdateInterval) return;
    lastUpdate_ = now;
    auto callback = callback_;  // the callback may replace itself
    callback(data);
}

}  // namespace Platform::Packages
