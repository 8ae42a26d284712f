#pragma once
// Downloads a set of bundles into a package's cache: at most `concurrency` at
// once, each retried `retries` times (so tried at most retries + 1 times,
// alternating main and fallback addresses), every file verified by size and
// SHA-256 before it enters the cache (see Detail/BundleFetch.h). A file that
// stays bad fails the downloader; what was verified so far stays in the cache,
// so a later downloader fetches only what is still missing. A file another
// downloader is already fetching is shared, not fetched twice.
//
// Status is None until BeginDownload. The update callback runs on the main
// thread as bytes arrive, at most every 100 ms, and once more when all is done.
// Letting go of a running downloader cancels its transfers (those it shares go
// on for the other downloader).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Engine/AsyncOperation.h"
#include "Platform/Packages/BundleInfo.h"
#include "Platform/Packages/Detail/BundleFetch.h"
#include "Platform/Packages/DownloadErrorKind.h"
#include "Platform/Packages/DownloadUpdateData.h"

namespace Platform::Packages {

namespace Detail { struct DownloadContext; }

class ResourceDownloaderOperation : public Engine::AsyncOperation, private Detail::BundleFetchListener {
public:
    using UpdateCallback = std::function<void(const DownloadUpdateData&)>;

    ~ResourceDownloaderOperation() override;

    int TotalDownloadCount() const { return static_cast<int>(bundles_.size()); }
    std::int64_t TotalDownloadBytes() const { return totalBytes_; }
    int CurrentDownloadCount() const { return doneCount_; }
    std::int64_t CurrentDownloadBytes() const;
    // The bundle files this downloader fetches, in order.
    std::vector<std::string> FileNames() const;

    // Network or Storage once the downloader failed on a file; None otherwise.
    DownloadErrorKind ErrorKind() const { return errorKind_; }

    void SetDownloadUpdateCallback(UpdateCallback callback) { callback_ = std::move(callback); }
    // Starts the downloads; a second call does nothing.
    void BeginDownload();
    // Ends a running download as failed ("download cancelled").
    void CancelDownload();

private:
    friend class ResourcePackage;
    ResourceDownloaderOperation(std::shared_ptr<Detail::DownloadContext> context, std::vector<BundleInfo> bundles,
                                int concurrency, int retries, std::string setupError);

    void Pump();
    void Complete();
    void OnFetchProgress() override;
    void OnFetchDone(const Detail::BundleFetch& fetch) override;
    void EmitUpdate(bool force);
    DownloadUpdateData Snapshot() const;

    std::shared_ptr<Detail::DownloadContext> context_;
    std::vector<BundleInfo> bundles_;
    int concurrency_;
    int retries_;
    std::string setupError_;
    std::int64_t totalBytes_ = 0;
    std::size_t next_ = 0;
    int doneCount_ = 0;
    std::int64_t doneBytes_ = 0;
    bool begun_ = false;
    std::vector<std::shared_ptr<Detail::BundleFetch>> active_;
    UpdateCallback callback_;
    std::chrono::steady_clock::time_point lastUpdate_{};
    DownloadErrorKind errorKind_ = DownloadErrorKind::None;
};

}  // namespace Platform::Packages
