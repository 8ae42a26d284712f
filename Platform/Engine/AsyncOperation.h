#pragma once
// Base of every platform operation a routine can await (requests, package
// initialisation, downloads, scene loads). Its state is read and written on the
// main thread only; worker threads report back through MainThreadQueue.
// Held by std::shared_ptr so an operation outlives a routine that stopped
// waiting for it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {

enum class OperationStatus { None, Running, Succeeded, Failed };

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    OperationStatus Status() const { return status_; }
    bool IsDone() const { return status_ == OperationStatus::Succeeded || status_ == OperationStatus::Failed; }
    bool Succeeded() const { return status_ == OperationStatus::Succeeded; }
    const std::string& Error() const { return error_; }
    float Progress() const { return progress_; }

    // Runs once when the operation completes; at once when it already has.
    void OnCompleted(Callback callback);

protected:
    AsyncOperation() = default;

    void MarkRunning();
    void SetProgress(float progress);
    void Succeed();
    void Fail(std::string error);

private:
    void Finish(OperationStatus status);

    OperationStatus status_ = OperationStatus::None;
    std::string error_;
    float progress_ = 0.0f;
    std::vector<Callback> callbacks_;
};

// An operation completed by whoever holds it: for tests and small adapters.
class ManualOperation : public AsyncOperation {
public:
    static std::shared_ptr<ManualOperation> Create() { return std::shared_ptr<ManualOperation>(new ManualOperation()); }
    using AsyncOperation::Fail;
    using AsyncOperation::MarkRunning;
    using AsyncOperation::SetProgress;
    using AsyncOperation::Succeed;

private:
    ManualOperation() = default;
};

}  // namespace Platform::Engine
