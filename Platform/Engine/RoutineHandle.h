#pragma once
// RoutineHandle: a copyable view of one started routine. IsRunning() until the
// routine ends: by returning, by an exception, or by being stopped. A routine
// can `co_await handle` to wait for another routine, on any component. An empty
// (default) handle counts as done.

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::Engine {

namespace Detail {

// Identifies one suspension of one routine task; stale once the task moved on.
struct WaitTicket {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::uint64_t token = 0;
};

struct RoutineState {
    bool done = false;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::vector<WaitTicket> waiters;
};

}  // namespace Detail

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<Detail::RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const { return state_ && !state_->done; }
    bool IsDone() const { return !IsRunning(); }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

    const std::shared_ptr<Detail::RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<Detail::RoutineState> state_;
};

}  // namespace Platform::Engine
