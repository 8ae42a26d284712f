#pragma once
// The bundle fetches in flight for one package's cache, by bundle file name, so
// two downloaders that need the same file share one transfer. Holds them weakly:
// a fetch lives as long as some downloader holds it. Thread-safe.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/Packages/Detail/BundleFetch.h"

namespace Platform::Packages::Detail {

class BundleFetchRegistry {
public:
    // The fetch in flight for this bundle, or a new one started from plan, with
    // the listener subscribed to it.
    std::shared_ptr<BundleFetch> Acquire(const BundleFetchPlan& plan, const std::weak_ptr<BundleFetchListener>& listener);

private:
    std::mutex mutex_;
    std::map<std::string, std::weak_ptr<BundleFetch>> fetches_;
};

}  // namespace Platform::Packages::Detail
