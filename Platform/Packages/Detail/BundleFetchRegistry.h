#pragma once
// The bundle fetches in flight for one package's cache, by bundle file name, so
// two downloaders that need the same file share one transfer. Holds them weakly:
// a fetch lives as long as some downloader holds it. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "Platform/Packages/Detail/BundleFetch.h"

namespace Platform::Packages::Detail {

class BundleFetchRegistry {
public:
    // The fetch in flight for this bundle, or a new one started from plan.
    std::shared_ptr<BundleFetch> Acquire(const BundleFetchPlan& plan);

private:
    std::map<std::string, std::weak_ptr<BundleFetch>> fetches_;
};

}  // namespace Platform::Packages::Detail
