#include "Platform/Packages/Detail/BundleFetchRegistry.h"

namespace Platform::Packages::Detail {

std::shared_ptr<BundleFetch> BundleFetchRegistry::Acquire(const BundleFetchPlan& plan) {
    for (auto it = fetches_.begin(); it != fetches_.end();) {
        it = it->second.expired() ? fetches_.erase(it) : std::next(it);
    }
    auto& slot = fetches_[plan.bundle.fileName];
    if (auto existing = slot.lock(); existing && !existing->IsDone()) return existing;
    auto fetch = BundleFetch::Start(plan);
    slot = fetch;
    return fetch;
}

}  // namespace Platform::Packages::Detail
