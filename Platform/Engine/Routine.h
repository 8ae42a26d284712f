#pragma once
// Routine: a frame-stepped C++20 coroutine owned by one component.
//
//   Routine Countdown() {
//       co_await WaitForSeconds{1.5};        // game time
//       co_await NextFrame{};
//       co_await request->Send();             // any std::shared_ptr<T>, T an AsyncOperation
//       co_await otherHandle;                 // a RoutineHandle, on any component
//       co_await Nested();                    // a Routine value, run as part of this one
//   }
//   RoutineHandle h = component.StartRoutine(Countdown());
//
// Lazy: nothing runs until StartRoutine (which runs it at once up to its first
// suspension) or until a running routine awaits it as a nested routine. The
// Routine value owns its frame; destroying an unstarted Routine destroys the
// frame, and stopping a started one destroys the whole chain of frames (nested
// ones included), so whatever a stopped routine holds in locals is released.
//
// Resumption, always in the routine phase of a Step:
//   NextFrame            the next frame.
//   WaitForSeconds       the first frame whose game time reaches the target.
//   an operation         the first routine phase that begins after it is done;
//                        an operation already done when awaited still suspends
//                        (the routine goes on in the coming routine phase, or the
//                        next frame's when it awaited inside the routine phase).
//   a handle             the routine phase in which the awaited routine ends
//                        (the coming one when it ended outside the phase); a
//                        handle already done does not suspend.
//   a nested Routine     starts at once; when it ends, this routine goes on at
//                        once; its exception is rethrown here.
// An exception that leaves the top routine is logged as an error; the routine
// counts as ended and its waiters resume.
//
// Lifetime: parameters are copied into the frame, but a coroutine lambda's
// captures live in the lambda object. Never start a capturing lambda called in
// place (`StartRoutine([&]() -> Routine {...}())`: the closure dies at the end of
// the statement); name the lambda so it outlives the routine, or pass what the
// routine needs as parameters (member-function routines capture `this` safely
// because the owner outlives its routines).

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "Platform/Engine/AsyncOperation.h"
#include "Platform/Engine/NextFrame.h"
#include "Platform/Engine/RoutineHandle.h"
#include "Platform/Engine/WaitForSeconds.h"

namespace Platform::Engine {

namespace Detail {
struct RoutineTask;
void SuspendForNextFrame(RoutineTask& task, std::coroutine_handle<> leaf);
void SuspendForSeconds(RoutineTask& task, std::coroutine_handle<> leaf, double seconds);
void SuspendForOperation(RoutineTask& task, std::coroutine_handle<> leaf, const std::shared_ptr<AsyncOperation>& op);
void SuspendForRoutine(RoutineTask& task, std::coroutine_handle<> leaf, const RoutineHandle& handle);
void SetLeaf(RoutineTask& task, std::coroutine_handle<> leaf);
}  // namespace Detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over (to the scheduler); the Routine is empty afterwards.
    Handle Release() { return std::exchange(handle_, {}); }
    Handle Peek() const { return handle_; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

namespace Detail {

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Routine::Handle self) noexcept;
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

struct OperationAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return !op; }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

struct HandleAwaiter {
    RoutineHandle handle;
    bool await_ready() const noexcept { return handle.IsDone(); }
    void await_suspend(Routine::Handle self) const;
    void await_resume() const noexcept {}
};

struct NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    std::coroutine_handle<> await_suspend(Routine::Handle self);
    void await_resume();
};

}  // namespace Detail

struct Routine::promise_type {
    Detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent of a nested routine
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    Detail::FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { error = std::current_exception(); }

    Detail::NextFrameAwaiter await_transform(NextFrame) const noexcept { return {}; }
    Detail::SecondsAwaiter await_transform(WaitForSeconds wait) const noexcept { return {wait.seconds}; }
    template <class T>
        requires std::derived_from<T, AsyncOperation>
    Detail::OperationAwaiter await_transform(const std::shared_ptr<T>& op) const {
        return {std::static_pointer_cast<AsyncOperation>(op)};
    }
    Detail::HandleAwaiter await_transform(const RoutineHandle& handle) const { return {handle}; }
    Detail::NestedAwaiter await_transform(Routine&& nested) const { return {std::move(nested)}; }
};

// ---- awaiter bodies ----

namespace Detail {

inline std::coroutine_handle<> FinalAwaiter::await_suspend(Routine::Handle self) noexcept {
    auto& promise = self.promise();
    if (promise.continuation) {
        if (promise.task) SetLeaf(*promise.task, promise.continuation);
        return promise.continuation;
    }
    return std::noop_coroutine();  // a top routine stays at its end; the scheduler sees done()
}

inline void NextFrameAwaiter::await_suspend(Routine::Handle self) const {
    SuspendForNextFrame(*self.promise().task, self);
}

inline void SecondsAwaiter::await_suspend(Routine::Handle self) const {
    SuspendForSeconds(*self.promise().task, self, seconds);
}

inline void OperationAwaiter::await_suspend(Routine::Handle self) const {
    SuspendForOperation(*self.promise().task, self, op);
}

inline void HandleAwaiter::await_suspend(Routine::Handle self) const {
    SuspendForRoutine(*self.promise().task, self, handle);
}

inline std::coroutine_handle<> NestedAwaiter::await_suspend(Routine::Handle self) {
    Routine::Handle nested = child.Peek();
    auto& nestedPromise = nested.promise();
    nestedPromise.task = self.promise().task;
    nestedPromise.continuation = self;
    if (nestedPromise.task) SetLeaf(*nestedPromise.task, nested);
    return nested;
}

inline void NestedAwaiter::await_resume() {
    Routine::Handle nested = child.Peek();
    if (nested && nested.promise().error) std::rethrow_exception(nested.promise().error);
}

}  // namespace Detail

}  // namespace Platform::Engine
