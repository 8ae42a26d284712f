#pragma once
// A scene load from a package (ResourcePackage::LoadSceneAsync). It runs at the
// next drain of the main-thread queue (the start of the next engine step).

#include "Platform/Engine/AsyncOperation.h"
#include "Platform/Packages/SceneLoadResult.h"

namespace Platform::Packages {

namespace Detail { struct OperationAccess; }

class SceneLoadOperation : public Engine::AsyncOperation {
public:
    const SceneLoadResult& Result() const { return result_; }

private:
    friend struct Detail::OperationAccess;
    SceneLoadOperation() = default;
    SceneLoadResult result_;
};

}  // namespace Platform::Packages
