/*
 * Holds one process-wide FIFO of tasks behind a mutex: Post appends and wakes waiters, Drain takes
 * the whole list and runs it, and WaitForTask sleeps without removing anything.
 */
#include "Platform/Engine/MainThreadQueue.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

#include "Platform/Engine/Detail/LoggedCall.h"
#include "Platform/Engine/Log.h"

namespace Platform::Engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<MainThreadQueue::Task> tasks;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(Task task) {
    auto& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        queue.tasks.push_back(std::move(task));
    }
    queue.posted.notify_all();
}

int MainThreadQueue::Drain() {
    auto& queue = TheQueue();
    {
        // Most frames have nothing queued: no allocation for an empty drain.
        std::lock_guard lock(queue.mutex);
        if (queue.tasks.empty()) return 0;
    }
    std::deque<Task> batch;
    {
        std::lock_guard lock(queue.mutex);
        // Taking the batch out lets tasks run unlocked, so a task may Post; what it posts waits
        // for the next Drain.
        batch.swap(queue.tasks);
    }
    for (auto& task : batch) Detail::RunLogged("main-thread task failed", task);
    // Tasks that threw are counted too.
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::Empty() {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.tasks.empty();
}

bool MainThreadQueue::WaitForTask(std::chrono::steady_clock::time_point deadline) {
    auto& queue = TheQueue();
    std::unique_lock lock(queue.mutex);
    // The condition is checked before sleeping and after each wake-up, so earlier posts and
    // spurious wake-ups are handled.
    return queue.posted.wait_until(lock, deadline, [&] { return !queue.tasks.empty(); });
}

}  // namespace Platform::Engine
