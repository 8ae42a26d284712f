/*
 * Keeps a limited number of bundle fetches running and counts their results under one mutex. Start
 * fills the slots; afterwards each success reported to OnFetchDone frees a slot and refills it,
 * while a failed fetch ends the batch and lets go of the others. Changes reach the reader through
 * the wake callback, followed by TakeSnapshot. A shared_ptr must already own the batch when Start
 * runs, since FillSlots hands out a weak reference to it.
 */
#include "Platform/Packages/Detail/DownloadBatch.h"

#include <algorithm>
#include <exception>

#include "Platform/Packages/Detail/DownloadContext.h"

namespace Platform::Packages::Detail {

// Zero or negative concurrency becomes 1: zero would never fill a slot, and a negative value cast
// to size_t would be a huge limit.
DownloadBatch::DownloadBatch(std::shared_ptr<DownloadContext> context,
                             std::shared_ptr<const std::vector<BundleInfo>> bundles, std::vector<BundleAddresses> addresses,
                             int maxAttempts, int concurrency, std::function<void()> wake)
    : context_(std::move(context)),
      bundles_(std::move(bundles)),
      addresses_(std::move(addresses)),
      maxAttempts_(maxAttempts),
      concurrency_(static_cast<std::size_t>(std::max(1, concurrency))),
      wake_(std::move(wake)) {}

void DownloadBatch::Start() {
    {
        std::lock_guard lock(mutex_);
        FillSlots();
    }
    RequestBookkeeping();
}

void DownloadBatch::Stop() {
    // Declared before the lock, so destroyed after the unlock: dropping the last reference runs
    // the fetch's destructor, which cancels its transfer.
    std::vector<std::shared_ptr<BundleFetch>> released;  // let go of outside the lock
    std::lock_guard lock(mutex_);
    stopped_ = true;
    released.swap(active_);
}

DownloadBatch::Snapshot DownloadBatch::TakeSnapshot() {
    // Cleared before the state is read: a change landing during the read then asks again, whereas
    // clearing afterwards could swallow its request.
    bookkeepingAsked_.store(false);
    std::lock_guard lock(mutex_);
    Snapshot snapshot;
    snapshot.doneCount = doneCount_;
    snapshot.bytes = doneBytes_;
    // With 300 bytes finished and two fetches at 50 and 20, the snapshot says 370.
    for (const auto& fetch : active_) snapshot.bytes += fetch->ReceivedBytes();
    snapshot.failed = failed_;
    snapshot.failedOnStorage = failedOnStorage_;
    snapshot.error = error_;
    snapshot.finished = !failed_ && active_.empty() && next_ == bundles_->size();
    return snapshot;
}

void DownloadBatch::FillSlots() {
    if (stopped_ || failed_) return;
    const std::weak_ptr<BundleFetchListener> self = std::static_pointer_cast<BundleFetchListener>(shared_from_this());
    while (active_.size() < concurrency_ && next_ < bundles_->size()) {
        const std::size_t index = next_++;
        const BundleInfo& bundle = (*bundles_)[index];
        if (context_->cache.HoldsBundle(bundle)) {
            // Another downloader brought it in meanwhile.
            ++doneCount_;
            doneBytes_ += bundle.size;
            continue;
        }
        try {
            // The mutex stays held through Acquire, so a fetch that ends at once waits in
            // OnFetchDone until it stands in active_. This relies on BundleFetch::Start never
            // calling a listener before returning.
            active_.push_back(context_->registry.Acquire(PlanFor(index), self));
        } catch (const std::exception& error) {
            // Runs on a download thread: the failure must reach the main thread as a result.
            failed_ = true;
            error_ = "download failed: " + bundle.fileName + ": " + error.what();
            return;
        }
    }
}

BundleFetchPlan DownloadBatch::PlanFor(std::size_t index) const {
    BundleFetchPlan plan;
    plan.bundle = (*bundles_)[index];
    plan.mainUrl = addresses_[index].main;
    plan.fallbackUrl = addresses_[index].fallback;
    plan.maxAttempts = maxAttempts_;
    plan.cacheFile = context_->cache.BundlePath(plan.bundle);
    plan.tempFolder = context_->tempFolder;
    return plan;
}

void DownloadBatch::OnFetchProgress() { RequestBookkeeping(); }

void DownloadBatch::OnFetchDone(const BundleFetch& fetch) {
    std::vector<std::shared_ptr<BundleFetch>> released;  // let go of outside the lock
    {
        std::lock_guard lock(mutex_);
        auto found = std::find_if(active_.begin(), active_.end(), [&](const auto& held) { return held.get() == &fetch; });
        if (found == active_.end() || stopped_ || failed_) return;
        released.push_back(std::move(*found));
        active_.erase(found);
        if (fetch.Succeeded()) {
            ++doneCount_;
            doneBytes_ += fetch.Bundle().size;
            FillSlots();
        } else {
            failed_ = true;
            failedOnStorage_ = fetch.FailedOnStorage();
            error_ = std::string(failedOnStorage_ ? "download failed (storage): " : "download failed: ") + fetch.Error();
            for (auto& other : active_) released.push_back(std::move(other));
            active_.clear();
        }
    }
    RequestBookkeeping();
}

void DownloadBatch::RequestBookkeeping() {
    // The exchange returns the old flag, so of several changes between two snapshots just the
    // first calls wake_.
    if (!bookkeepingAsked_.exchange(true)) wake_();
}

}  // namespace Platform::Packages::Detail
