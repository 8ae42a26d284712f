#pragma once
// The request of a package's current version (ResourcePackage::RequestPackageVersionAsync).

#include <string>

#include "Platform/Engine/AsyncOperation.h"

namespace Platform::Packages {

namespace Detail { struct OperationAccess; }

class RequestPackageVersionOperation : public Engine::AsyncOperation {
public:
    // The version text once succeeded; "" otherwise.
    const std::string& PackageVersion() const { return version_; }

private:
    friend struct Detail::OperationAccess;
    RequestPackageVersionOperation() = default;
    std::string version_;
};

}  // namespace Platform::Packages
