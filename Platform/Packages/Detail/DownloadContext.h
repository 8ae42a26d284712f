#pragma once
// What a downloader of a host-mode package needs: where verified bundles go,
// where their temporary files go, whom to ask for addresses, and the fetches
// already in flight for that cache. Shared by the package and its downloaders.

#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Packages/Detail/BundleFetchRegistry.h"
#include "Platform/Packages/IRemoteServices.h"
#include "Platform/Packages/PackageFolder.h"

namespace Platform::Packages::Detail {

struct DownloadContext {
    DownloadContext(PackageFolder cacheFolder, std::filesystem::path temp, std::shared_ptr<IRemoteServices> services)
        : cache(std::move(cacheFolder)), tempFolder(std::move(temp)), remote(std::move(services)) {}

    PackageFolder cache;
    std::filesystem::path tempFolder;
    std::shared_ptr<IRemoteServices> remote;
    BundleFetchRegistry registry;
};

}  // namespace Platform::Packages::Detail
