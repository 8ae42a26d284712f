#pragma once
// Downloads a set of bundles into a package's cache: at most `concurrency` at
// once, each retried `retries` times (so tried at most retries + 1 times,
// alternating main and fallback addresses), every file verified by size and
// SHA-256 before it enters the cache (see Detail/BundleFetch.h). A file that
// stays bad fails the downloader; what was verified so far stays in the cache,
// so a later downloader fetches only what is still missing. A file another
// downloader is already fetching is shared, not fetched twice.
//
// The files are fetched off the main thread (Detail/DownloadBatch.h): a slot
// that frees up is refilled at once, whatever the frame rate. The main thread
// takes the counts once per frame, when the engine drains its queue; the
// counts and the status read here are those of the last such bookkeeping.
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

namespace Detail {
struct DownloadContext;
class DownloadBatch;
struct BundleAddresses;
}  // namespace Detail

class ResourceDownloaderOperation : public Engine::AsyncOperation {
public:
    using UpdateCallback = std::function<void(const DownloadUpdateData&)>;

    ~ResourceDownloaderOperation() override;

    int TotalDownloadCount() const { return static_cast<int>(bundles_->size()); }
    std::int64_t TotalDownloadBytes() const { return totalBytes_; }
    int CurrentDownloadCount() const { return doneCount_; }
    std::int64_t CurrentDownloadBytes() const { return currentBytes_; }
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

    std::vector<Detail::BundleAddresses> Addresses() const;
    // Main thread, once per frame while running: takes the batch's counts.
    void Bookkeep();
    void Complete();
    void EmitUpdate(bool force);
    DownloadUpdateData Snapshot() const;

    std::shared_ptr<Detail::DownloadContext> context_;
    std::shared_ptr<const std::vector<BundleInfo>> bundles_;  // shared with the batch
    int concurrency_;
    int retries_;
    std::string setupError_;
    std::int64_t totalBytes_ = 0;
    int doneCount_ = 0;
    std::int64_t currentBytes_ = 0;
    bool begun_ = false;
    std::shared_ptr<Detail::DownloadBatch> batch_;
    UpdateCallback callback_;
    std::chrono::steady_clock::time_point lastUpdate_{};
    DownloadErrorKind errorKind_ = DownloadErrorKind::None;
};

}  // namespace Platform::Packages
