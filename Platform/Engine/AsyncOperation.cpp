#include "Platform/Engine/AsyncOperation.h"

#include <exception>

#include "Platform/Engine/Log.h"

namespace Platform::Engine {

void AsyncOperation::OnCompleted(Callback callback) {
    if (!callback) return;
    if (IsDone()) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::MarkRunning() {
    if (!IsDone()) status_ = OperationStatus::Running;
}

void AsyncOperation::SetProgress(float progress) { progress_ = progress; }

// A finished operation stays as it finished: later calls change nothing.
void AsyncOperation::Succeed() {
    if (IsDone()) return;
    progress_ = 1.0f;
    Finish(OperationStatus::Succeeded);
}

void AsyncOperation::Fail(std::string error) {
    if (IsDone()) return;
    error_ = std::move(error);
    Finish(OperationStatus::Failed);
}

void AsyncOperation::Finish(OperationStatus status) {
    if (IsDone()) return;
    status_ = status;
    // Keep this operation alive while its callbacks run, even if one drops the last owner.
    auto self = weak_from_this().lock();
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) {
        try {
            callback(*this);
        } catch (const std::exception& error) {
            Log::Error(std::string("operation callback failed: ") + error.what());
        } catch (...) {
            Log::Error("operation callback failed: unknown error");
        }
    }
}

}  // namespace Platform::Engine
