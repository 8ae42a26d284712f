#pragma once
// The update of a package's manifest to a version (ResourcePackage::UpdatePackageManifestAsync).

#include <string>

#include "Platform/Engine/AsyncOperation.h"

namespace Platform::Packages {

namespace Detail { struct OperationAccess; }

class UpdatePackageManifestOperation : public Engine::AsyncOperation {
public:
    // The version asked for.
    const std::string& PackageVersion() const { return version_; }

private:
    friend struct Detail::OperationAccess;
    explicit UpdatePackageManifestOperation(std::string version) : version_(std::move(version)) {}
    std::string version_;
};

}  // namespace Platform::Packages
