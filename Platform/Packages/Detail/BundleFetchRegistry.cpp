/*
 * Drops expired entries, then joins a live fetch or starts a replacement, all under one lock, so
 * simultaneous callers for one file name share a transfer.
 */
#include "Platform/Packages/Detail/BundleFetchRegistry.h"

namespace Platform::Packages::Detail {

std::shared_ptr<BundleFetch> BundleFetchRegistry::Acquire(const BundleFetchPlan& plan,
                                                          const std::weak_ptr<BundleFetchListener>& listener) {
    std::lock_guard lock(mutex_);
    for (auto it = fetches_.begin(); it != fetches_.end();) {
        it = it->second.expired() ? fetches_.erase(it) : std::next(it);
    }
    auto& slot = fetches_[plan.bundle.fileName];
    // An ended fetch refuses Subscribe, so its slot gets a new one.
    if (auto existing = slot.lock(); existing && existing->Subscribe(listener)) return existing;
    auto fetch = BundleFetch::Start(plan, listener);
    slot = fetch;
    return fetch;
}

}  // namespace Platform::Packages::Detail
