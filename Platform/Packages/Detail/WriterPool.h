#pragma once
// The few threads that write and hash downloaded bodies, shared by every file
// on its way into a cache (StreamingFileWriter), instead of a thread per file.
// Work for one file runs on one pool thread at a time, in order; a busy file
// yields its thread now and then so that others get their turn. The pool also
// keeps a few spare blocks, so streaming a file does not allocate per block.
//
// Process-wide; threads are made on first use and joined at exit. Work posted
// after that is refused, and work still queued then is dropped unrun.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Packages::Detail {

class WriterPool {
public:
    using Block = std::vector<char>;
    using Task = std::function<void()>;

    // Where work goes; shared by the writers that use it, so it outlives them all.
    class Queue {
    public:
        // Thread-safe; false once the pool has stopped (the task is dropped).
        bool Post(Task task);
        // An empty block with room for BlockBytes; every block taken is given back
        // with ReturnBlock, also when its bytes are never written.
        Block TakeBlock();
        void ReturnBlock(Block block);
        // Blocks taken and not yet given back.
        std::size_t OutstandingBlocks();
        // Refuses work from now on and drops the tasks not yet run (the pool does
        // this at exit); a dropped task is destroyed unrun, outside the queue's lock.
        void Stop();

    private:
        friend class WriterPool;
        void Run();

        std::mutex mutex_;
        std::condition_variable wake_;
        std::deque<Task> tasks_;
        std::vector<Block> spare_;
        std::size_t outstanding_ = 0;
        bool stopped_ = false;
    };

    static constexpr std::size_t BlockBytes = 64 * 1024;

    static std::shared_ptr<Queue> Shared();
    static int DefaultThreadCount();

    ~WriterPool();
    WriterPool(const WriterPool&) = delete;
    WriterPool& operator=(const WriterPool&) = delete;

private:
    explicit WriterPool(int threads);

    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::vector<std::thread> threads_;
};

}  // namespace Platform::Packages::Detail
