/*
 * Runs posted tasks on a few threads that share one queue, and recycles byte blocks. Post adds a
 * task at the back and wakes one thread; Run takes tasks from the front and calls them with the
 * mutex released. Stop ends the Run loops, which the destructor needs before it can join the
 * threads. One mutex guards the tasks, the spare blocks, the count and the stop flag.
 */
#include "Platform/Packages/Detail/WriterPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>

#include "Platform/Engine/Log.h"

namespace Platform::Packages::Detail {

namespace {
constexpr std::size_t MostSpareBlocks = 16;

// Set when the pool is torn down at exit (see HttpTransfer for the same pattern).
constinit std::atomic<bool> poolStopped{false};
}  // namespace

bool WriterPool::Queue::Post(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return false;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return true;
}

WriterPool::Block WriterPool::Queue::TakeBlock() {
    {
        std::lock_guard lock(mutex_);
        ++outstanding_;
        if (!spare_.empty()) {
            Block block = std::move(spare_.back());
            spare_.pop_back();
            return block;
        }
    }
    Block block;
    block.reserve(BlockBytes);
    return block;
}

void WriterPool::Queue::ReturnBlock(Block block) {
    if (block.capacity() < BlockBytes) return;  // not one of ours (an emptied handle)
    block.clear();
    std::lock_guard lock(mutex_);
    --outstanding_;
    // Up to 16 spares of 64 KiB, about 1 MiB, stay allocated; a block beyond that is freed.
    if (spare_.size() < MostSpareBlocks) spare_.push_back(std::move(block));
}

std::size_t WriterPool::Queue::OutstandingBlocks() {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

void WriterPool::Queue::Run() {
    while (true) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopped_ || !tasks_.empty(); });
            if (stopped_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        try {
            // An exception that left a thread's function would terminate the process, so a failing
            // task is logged and the loop goes on.
            task();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("[ResourcePackage] writer task failed: ") + error.what());
        } catch (...) {
            Engine::Log::Error("[ResourcePackage] writer task failed");
        }
    }
}

void WriterPool::Queue::Stop() {
    std::deque<Task> dropped;  // destroyed last, with no lock held: their owners may give blocks back
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        dropped.swap(tasks_);
    }
    wake_.notify_all();
}

std::shared_ptr<WriterPool::Queue> WriterPool::Shared() {
    if (poolStopped) {
        // At exit: a stopped queue, which refuses all work.
        auto stopped = std::make_shared<Queue>();
        stopped->Stop();
        return stopped;
    }
    static WriterPool pool(DefaultThreadCount());
    return pool.queue_;
}

int WriterPool::DefaultThreadCount() {
    // hardware_concurrency may report 0, which the clamp raises to 1; 6 gives 3 threads, 16 gives
    // 4.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency() / 2), 1, 4);
}

WriterPool::WriterPool(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([queue = queue_] { queue->Run(); });
}

WriterPool::~WriterPool() {
    poolStopped = true;
    // Must come before the joins: a thread waiting on an empty queue would otherwise never return
    // from Run.
    queue_->Stop();
    for (auto& thread : threads_) thread.join();
}

}  // namespace Platform::Packages::Detail
