#pragma once
// The initialisation of a resource package (ResourcePackage::InitializeAsync).

#include "Platform/Engine/AsyncOperation.h"

namespace Platform::Packages {

namespace Detail { struct OperationAccess; }

class InitializationOperation : public Engine::AsyncOperation {
private:
    friend struct Detail::OperationAccess;
    InitializationOperation() = default;
};

}  // namespace Platform::Packages
