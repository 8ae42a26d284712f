#pragma once
// Internal: runs the routines of one engine. Every started routine is a task in
// a slot table (generation-checked); waits are queued as tickets, so a stopped
// task's leftover tickets are simply skipped:
//   - timed waits in a min-heap by target time (only the top is looked at per
//     frame); the entries of stopped routines are dropped in one sweep once they
//     make up half the heap, so starting and stopping long waits does not grow it
//   - next-frame waits in a list tagged with the frame that suspended
//   - ready tickets (operations done, routines ended) in a list
// No per-frame allocation once the containers have grown.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Engine/Routine.h"
#include "Platform/Engine/RoutineHandle.h"

namespace Platform::Engine {

class Component;

namespace Detail {

class RoutineScheduler;

struct RoutineTask {
    enum class Phase { Running, Waiting, Finished };

    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    std::string ownerDescription;
    std::shared_ptr<RoutineState> state;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::uint64_t token = 0;
    Phase phase = Phase::Running;
    bool stopRequested = false;
    bool timerQueued = false;  // its current wait has an entry in the timer heap
};

class RoutineScheduler : public std::enable_shared_from_this<RoutineScheduler> {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(Component& owner, const RoutineHandle& handle);
    void StopAll(Component& owner);

    // Called by the engine at the start of each step, then in the routine phase.
    void BeginFrame(std::uint64_t frame, double time);
    void RunPass();
    // Ends every remaining task (engine shutdown).
    void StopEverything();

    std::size_t LiveTaskCount() const { return liveTasks_; }
    // Routines that the next pass resumes whatever the time: waiting for the next
    // frame, or ready after an operation or a routine ended (stale tickets of
    // stopped routines may count too).
    bool HasNextFrameWork() const { return !nextFrame_.empty() || !ready_.empty(); }
    // Entries in the timer heap, stale ones (of stopped routines) included.
    std::size_t QueuedTimerCount() const { return timers_.size(); }

    // Suspension points, called from inside a running task.
    void WaitNextFrame(RoutineTask& task, std::coroutine_handle<> leaf);
    void WaitSeconds(RoutineTask& task, std::coroutine_handle<> leaf, double seconds);
    void WaitOperation(RoutineTask& task, std::coroutine_handle<> leaf, const std::shared_ptr<AsyncOperation>& op);
    void WaitRoutine(RoutineTask& task, std::coroutine_handle<> leaf, const RoutineHandle& handle);

private:
    struct Slot {
        std::unique_ptr<RoutineTask> task;
        std::uint32_t generation = 1;
    };
    struct TimerEntry {
        double target;
        std::uint64_t sequence;
        std::uint64_t frame;
        WaitTicket ticket;
    };
    struct FrameEntry {
        std::uint64_t frame;
        WaitTicket ticket;
    };
    struct TimerLater {
        bool operator()(const TimerEntry& a, const TimerEntry& b) const {
            return a.target != b.target ? a.target > b.target : a.sequence > b.sequence;
        }
    };

    WaitTicket Suspend(RoutineTask& task, std::coroutine_handle<> leaf);
    RoutineTask* Resolve(const WaitTicket& ticket) const;
    void MakeReady(const WaitTicket& ticket, bool sameFrameIfRunning);
    void Resume(RoutineTask& task);
    void AfterRun(RoutineTask& task);
    void End(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Detach(RoutineTask& task);
    void PurgeStaleTimers();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveTasks_ = 0;

    std::vector<TimerEntry> timers_;
    std::size_t staleTimers_ = 0;  // entries of routines stopped while they waited
    std::uint64_t timerSequence_ = 0;
    std::vector<FrameEntry> nextFrame_;
    std::vector<WaitTicket> ready_;
    std::vector<WaitTicket> runQueue_;

    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    bool inPass_ = false;
};

}  // namespace Detail
}  // namespace Platform::Engine
