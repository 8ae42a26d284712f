#pragma once
// The working half of one downloader: fetches its bundles with at most
// `concurrency` in flight and starts the next one the moment one ends, on
// whichever thread ended it (network thread or writer pool), so the pace does
// not depend on the frame rate. The main thread only reads the counts once per
// frame: every change asks for one bookkeeping call (through `wake`), and no
// more is asked for until the main thread has taken the snapshot.
// Thread-safe.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Packages/Detail/BundleFetch.h"

namespace Platform::Packages::Detail {

struct DownloadContext;

struct BundleAddresses {
    std::string main;
    std::string fallback;
};

class DownloadBatch : public BundleFetchListener, public std::enable_shared_from_this<DownloadBatch> {
public:
    struct Snapshot {
        int doneCount = 0;
        std::int64_t bytes = 0;  // verified files plus what the running ones have received
        bool finished = false;   // every file is in the cache
        bool failed = false;
        bool failedOnStorage = false;  // the failure was writing the cache, not the network
        std::string error;
    };

    // addresses[i] are those of bundles[i]; each file is tried at most maxAttempts times.
    DownloadBatch(std::shared_ptr<DownloadContext> context, std::shared_ptr<const std::vector<BundleInfo>> bundles,
                  std::vector<BundleAddresses> addresses, int maxAttempts, int concurrency, std::function<void()> wake);

    // Fills the slots; files already in the cache count as done at once.
    void Start();
    // Lets go of every fetch (those another downloader shares go on for it).
    void Stop();
    // The state now; from here on a change asks for bookkeeping again.
    Snapshot TakeSnapshot();

private:
    void OnFetchProgress() override;
    void OnFetchDone(const BundleFetch& fetch) override;
    // mutex_ held.
    void FillSlots();
    BundleFetchPlan PlanFor(std::size_t index) const;
    void RequestBookkeeping();

    const std::shared_ptr<DownloadContext> context_;
    const std::shared_ptr<const std::vector<BundleInfo>> bundles_;
    const std::vector<BundleAddresses> addresses_;
    const int maxAttempts_;
    const std::size_t concurrency_;
    const std::function<void()> wake_;
    std::atomic<bool> bookkeepingAsked_{false};

    std::mutex mutex_;  // guards everything below it
    std::size_t next_ = 0;
    int doneCount_ = 0;
    std::int64_t doneBytes_ = 0;
    bool stopped_ = false;
    bool failed_ = false;
    bool failedOnStorage_ = false;
    std::string error_;
    std::vector<std::shared_ptr<BundleFetch>> active_;
};

}  // namespace Platform::Packages::Detail
