#include "Platform/Engine/MainThreadQueue.h"

#include <deque>
#include <exception>
#include <mutex>

#include "Platform/Engine/Detail/LoggedCall.h"
#include "Platform/Engine/Log.h"

namespace Platform::Engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<MainThreadQueue::Task> tasks;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(Task task) {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.tasks.push_back(std::move(task));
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
        batch.swap(queue.tasks);
    }
    for (auto& task : batch) Detail::RunLogged("main-thread task failed", task);
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::Empty() {
    auto& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.tasks.empty();
}

}  // namespace Platform::Engine
