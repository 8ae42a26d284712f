#pragma once
// The update of a package's manifest to a version (ResourcePackage::UpdatePackageManifestAsync).

#include <string>

#include "Platform/Engine/AsyncOperation.h"
#include "Platform/Packages/DownloadErrorKind.h"

namespace Platform::Packages {

namespace Detail { struct OperationAccess; }

class UpdatePackageManifestOperation : public Engine::AsyncOperation {
public:
    // The version asked for.
    const std::string& PackageVersion() const { return version_; }
    // Storage when the fetched manifest could not be written to the cache (a full
    // disk); Network for any other failure; None until it failed.
    DownloadErrorKind ErrorKind() const { return errorKind_; }

private:
    friend struct Detail::OperationAccess;
    explicit UpdatePackageManifestOperation(std::string version) : version_(std::move(version)) {}
    std::string version_;
    DownloadErrorKind errorKind_ = DownloadErrorKind::None;
};

}  // namespace Platform::Packages
