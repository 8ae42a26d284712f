/*
 * Forwards to the operations' non-public members, so package code can create, fill and finish them
 * through one struct. Make hands out an operation already marked running; the setters store a
 * result, and Succeed or Fail ends it.
 */
#pragma once
// Lets the package complete its operations: the operations keep their state
// changes protected so callers can only read them.

#include <memory>
#include <string>
#include <utility>

#include "Platform/Packages/RequestPackageVersionOperation.h"
#include "Platform/Packages/SceneLoadOperation.h"
#include "Platform/Packages/UpdatePackageManifestOperation.h"

namespace Platform::Packages::Detail {

struct OperationAccess {
    template <class Op, class... Args>
    static std::shared_ptr<Op> Make(Args&&... args) {
        // Plain new runs with this struct's access to Op; std::make_shared would call the
        // constructor from library code, which lacks that access.
        auto op = std::shared_ptr<Op>(new Op(std::forward<Args>(args)...));
        op->MarkRunning();
        return op;
    }
    template <class Op>
    static void Succeed(Op& op) {
        op.Succeed();
    }
    template <class Op>
    static void Fail(Op& op, std::string error) {
        op.Fail(std::move(error));
    }
    static void SetVersion(RequestPackageVersionOperation& op, std::string version) { op.version_ = std::move(version); }
    static void SetResult(SceneLoadOperation& op, SceneLoadResult result) { op.result_ = std::move(result); }
    static void SetErrorKind(UpdatePackageManifestOperation& op, DownloadErrorKind kind) { op.errorKind_ = kind; }
};

}  // namespace Platform::Packages::Detail
