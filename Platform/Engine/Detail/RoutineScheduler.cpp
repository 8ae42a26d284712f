/*
 * Drives coroutine routines frame by frame: a start runs the routine at once up to its first
 * suspension, and later passes resume it when its wait is over. A suspension records the coroutine
 * to continue and queues a ticket of slot, generation and token instead of a task pointer.
 * BeginFrame sets the frame and time that RunPass then compares the queued waits with, before it
 * resumes the tasks whose tickets still match. Ending a task raises its slot's generation, which
 * voids leftover tickets, and wakes the routines waiting for it.
 */
#include "Platform/Engine/Detail/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Detail/LoggedCall.h"

namespace Platform::Engine::Detail {
namespace {

// A heap smaller than this is not worth a sweep for stale entries.
constexpr std::size_t kTimerPurgeMinimum = 64;

}  // namespace

void SetLeaf(RoutineTask& task, std::coroutine_handle<> leaf) { task.leaf = leaf; }
void SuspendForNextFrame(RoutineTask& task, std::coroutine_handle<> leaf) { task.scheduler->WaitNextFrame(task, leaf); }
void SuspendForSeconds(RoutineTask& task, std::coroutine_handle<> leaf, double seconds) {
    task.scheduler->WaitSeconds(task, leaf, seconds);
}
void SuspendForOperation(RoutineTask& task, std::coroutine_handle<> leaf, const std::shared_ptr<AsyncOperation>& op) {
    task.scheduler->WaitOperation(task, leaf, op);
}
void SuspendForRoutine(RoutineTask& task, std::coroutine_handle<> leaf, const RoutineHandle& handle) {
    task.scheduler->WaitRoutine(task, leaf, handle);
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.task = std::make_unique<RoutineTask>();
    // The task lives on the heap, so this reference holds even if the routine starts others and
    // slots_ reallocates; `slot` would not.
    RoutineTask& task = *slot.task;
    task.scheduler = this;
    task.root = routine.Release();
    task.leaf = task.root;
    task.owner = &owner;
    // Copied now because a failure may be logged after StopAll has cut the task from its owner.
    task.ownerDescription = owner.TypeName() + " on '" + owner.Name() + "'";
    task.slot = index;
    task.generation = slot.generation;
    task.state = std::make_shared<RoutineState>();
    task.state->slot = index;
    task.state->generation = slot.generation;
    task.root.promise().task = &task;
    owner.routines_.push_back(&task);
    ++liveTasks_;

    RoutineHandle handle(task.state);
    Resume(task);  // may finish (and free) the task
    return handle;
}

void RoutineScheduler::Stop(Component& owner, const RoutineHandle& handle) {
    const auto& state = handle.State();
    if (!state || state->done || state->slot >= slots_.size()) return;
    Slot& slot = slots_[state->slot];
    if (slot.generation != state->generation || !slot.task) return;
    RoutineTask& task = *slot.task;
    if (task.owner != &owner || task.phase == RoutineTask::Phase::Finished) return;
    // Detached first, since End leaves a running task alive until it suspends and the owner must
    // forget it now.
    Detach(task);
    End(task);
}

void RoutineScheduler::StopAll(Component& owner) {
    // Taken out of the owner before ending anything: Finish calls Detach, which would otherwise
    // erase from the list being walked.
    auto tasks = std::move(owner.routines_);
    owner.routines_.clear();
    for (RoutineTask* task : tasks) task->owner = nullptr;
    for (RoutineTask* task : tasks) End(*task);
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        RoutineTask* task = slots_[i].task.get();
        if (!task) continue;
        Detach(*task);
        End(*task);
    }
}

// A running task is torn down at its next suspension, never while it executes.
void RoutineScheduler::End(RoutineTask& task) {
    if (task.phase == RoutineTask::Phase::Running) {
        task.stopRequested = true;
    } else if (task.phase == RoutineTask::Phase::Waiting) {
        Finish(task);
    }
}

void RoutineScheduler::BeginFrame(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
}

void RoutineScheduler::RunPass() {
    inPass_ = true;
    runQueue_.clear();

    // With 64 stale entries, a heap of 128 is swept and one of 129 is not (128 < 129).
    if (staleTimers_ >= kTimerPurgeMinimum && staleTimers_ * 2 >= timers_.size()) PurgeStaleTimers();
    while (!timers_.empty() && timers_.front().target <= time_) {
        std::pop_heap(timers_.begin(), timers_.end(), TimerLater{});
        TimerEntry entry = timers_.back();
        timers_.pop_back();
        RoutineTask* task = Resolve(entry.ticket);
        if (!task) {
            // Finish counted this entry as stale when its routine ended; popping it takes it off
            // the count.
            --staleTimers_;
            continue;
        }
        task->timerQueued = false;
        // A zero-second wait begun in frame 7 before the pass is already due in that pass. Its tag
        // 7 is not below 7, so it moves to nextFrame_ and resumes in frame 8.
        if (entry.frame < frame_) {
            runQueue_.push_back(entry.ticket);
        } else {
            nextFrame_.push_back({entry.frame, entry.ticket});  // suspended in this very frame
        }
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < nextFrame_.size(); ++i) {
        if (nextFrame_[i].frame < frame_) {
            runQueue_.push_back(nextFrame_[i].ticket);
        } else {
            nextFrame_[kept++] = nextFrame_[i];
        }
    }
    nextFrame_.resize(kept);

    // Emptied before anything resumes, so an operation that completes during the pass queues for
    // the next one.
    runQueue_.insert(runQueue_.end(), ready_.begin(), ready_.end());
    ready_.clear();

    // Routines that end during the pass append their waiters here, so they go on in this pass.
    for (std::size_t i = 0; i < runQueue_.size(); ++i) {
        // A copy, because resuming can append to runQueue_ and move its elements. Resolving only
        // now skips a routine that an earlier one in this pass has stopped.
        WaitTicket ticket = runQueue_[i];
        if (RoutineTask* task = Resolve(ticket)) Resume(*task);
    }
    runQueue_.clear();
    inPass_ = false;
}

// The new token voids tickets of the task's earlier waits: once it goes from 4 to 5, a ticket
// holding 4 no longer resolves.
WaitTicket RoutineScheduler::Suspend(RoutineTask& task, std::coroutine_handle<> leaf) {
    task.leaf = leaf;
    task.phase = RoutineTask::Phase::Waiting;
    ++task.token;
    return {task.slot, task.generation, task.token};
}

void RoutineScheduler::WaitNextFrame(RoutineTask& task, std::coroutine_handle<> leaf) {
    nextFrame_.push_back({frame_, Suspend(task, leaf)});
}

// At time 10.0 a wait of 1.5 gets target 11.5 and resumes in the first pass whose time is at least
// that. Equal targets resume in the order they were queued.
void RoutineScheduler::WaitSeconds(RoutineTask& task, std::coroutine_handle<> leaf, double seconds) {
    task.timerQueued = true;
    timers_.push_back({time_ + seconds, timerSequence_++, frame_, Suspend(task, leaf)});
    std::push_heap(timers_.begin(), timers_.end(), TimerLater{});
}

void RoutineScheduler::WaitOperation(RoutineTask& task, std::coroutine_handle<> leaf,
                                     const std::shared_ptr<AsyncOperation>& op) {
    WaitTicket ticket = Suspend(task, leaf);
    // The callback may outlive both scheduler and routine, so it holds a weak pointer and a
    // ticket. The scheduler must be owned by a shared_ptr, or the lock fails and the routine is
    // not woken.
    std::weak_ptr<RoutineScheduler> scheduler = weak_from_this();
    op->OnCompleted([scheduler, ticket](AsyncOperation&) {
        if (auto alive = scheduler.lock()) alive->MakeReady(ticket, false);
    });
}

void RoutineScheduler::WaitRoutine(RoutineTask& task, std::coroutine_handle<> leaf, const RoutineHandle& handle) {
    // The handle must have a state whose routine has not ended, because Finish hands out the
    // waiters only once.
    handle.State()->waiters.push_back(Suspend(task, leaf));
}

RoutineTask* RoutineScheduler::Resolve(const WaitTicket& ticket) const {
    if (ticket.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[ticket.slot];
    if (slot.generation != ticket.generation || !slot.task) return nullptr;
    RoutineTask* task = slot.task.get();
    if (task->phase != RoutineTask::Phase::Waiting || task->token != ticket.token) return nullptr;
    return task;
}

void RoutineScheduler::MakeReady(const WaitTicket& ticket, bool sameFrameIfRunning) {
    if (sameFrameIfRunning && inPass_) {
        runQueue_.push_back(ticket);
    } else {
        ready_.push_back(ticket);
    }
}

// The task may be freed when this returns, so callers must not touch it afterwards.
void RoutineScheduler::Resume(RoutineTask& task) {
    task.phase = RoutineTask::Phase::Running;
    task.leaf.resume();
    AfterRun(task);
}

void RoutineScheduler::AfterRun(RoutineTask& task) {
    // The root decides whether the routine has ended, while the leaf is merely where it continues.
    // The error is logged before Finish, which frees the description used in the message.
    if (task.root.done()) {
        if (const std::exception_ptr error = task.root.promise().error) {
            RunLogged("[Routine] " + task.ownerDescription + " failed", [&] { std::rethrow_exception(error); });
        }
        Finish(task);
    } else if (task.stopRequested) {
        Finish(task);
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    // Set before the frame is destroyed, so a Stop or End reached from a destructor in it does
    // nothing.
    task.phase = RoutineTask::Phase::Finished;
    if (std::exchange(task.timerQueued, false)) ++staleTimers_;  // its heap entry is left behind
    Detach(task);
    if (auto root = std::exchange(task.root, {})) root.destroy();  // releases what the frames own

    // State and index are taken out first, as resetting the slot frees the task that holds them.
    std::shared_ptr<RoutineState> state = std::move(task.state);
    const std::uint32_t index = task.slot;
    ++slots_[index].generation;
    slots_[index].task.reset();
    freeSlots_.push_back(index);
    --liveTasks_;

    state->done = true;
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (const WaitTicket& waiter : waiters) MakeReady(waiter, true);
}

// One sweep instead of a search per stopped routine: amortised over the stops
// that made at least half the heap stale.
void RoutineScheduler::PurgeStaleTimers() {
    std::erase_if(timers_, [this](const TimerEntry& entry) { return Resolve(entry.ticket) == nullptr; });
    // Erasing breaks the heap order that pop_heap relies on, so it is rebuilt.
    std::make_heap(timers_.begin(), timers_.end(), TimerLater{});
    staleTimers_ = 0;
}

void RoutineScheduler::Detach(RoutineTask& task) {
    // A null owner means already detached, which lets Finish repeat the call after Stop.
    if (!task.owner) return;
    auto& list = task.owner->routines_;
    list.erase(std::remove(list.begin(), list.end(), &task), list.end());
    task.owner = nullptr;
}

}  // namespace Platform::Engine::Detail
