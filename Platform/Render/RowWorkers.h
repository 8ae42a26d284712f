#pragma once
// RowWorkers: resident helper threads that share the rows of an image with
// the calling thread. ForEachRow(width, height, row) runs row(y) for every y
// in [0, height) and returns when every row is done; each row is run by
// exactly one thread and rows do not depend on each other, so the result is
// the same as the plain loop. Small images stay on the calling thread.
//
// The helpers start at the first image large enough to share, then wait for
// the next one; the destructor stops and joins them. Rows are handed out a
// few at a time as threads ask, so a helper that the system holds back
// delays nobody: the caller waits only for rows already taken, never for a
// helper to wake. One image is shared at a time: a second caller meanwhile
// (or a row asking for rows itself) runs its rows on its own thread. An
// exception thrown by a row is rethrown to the caller; when the image is
// shared, only once every row has run or thrown, so no helper still writes
// into it.
//
// The free ForEachRow takes an optional pool: without one, the plain loop.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform::Render {

class RowWorkers {
public:
    // One fewer than the hardware's threads (the caller is the last one).
    static unsigned DefaultHelperCount();

    explicit RowWorkers(unsigned helpers = DefaultHelperCount());
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    template <class Row>
    void ForEachRow(int width, int height, const Row& row) {
        Run(width, height, [](const void* function, int y) { (*static_cast<const Row*>(function))(y); }, &row);
    }

    // Threads started so far (0 until the first shared image).
    unsigned RunningHelpers() const;

private:
    using RowCall = void (*)(const void* function, int y);
    // What a helper copies of the current image when it wakes.
    struct Job {
        RowCall call = nullptr;
        const void* function = nullptr;
        int height = 0;
        int rowsPerClaim = 1;
        std::uint32_t generation = 0;
    };

    void Run(int width, int height, RowCall call, const void* function);
    void StartHelpers();
    void HelperLoop();
    // Takes and runs rows of `job` until none is left or another image is being shared.
    void Work(const Job& job);

    const unsigned wanted_;
    std::atomic<bool> sharing_{false};  // set by the caller whose image is being shared
    std::vector<std::jthread> helpers_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    Job job_;  // guarded by mutex_
    bool stopping_ = false;
    std::exception_ptr failure_;  // the first row that threw; guarded by mutex_

    // The image's generation (high half) and its next row to hand out (low half).
    std::atomic<std::uint64_t> claim_{0};
    std::atomic<int> rowsDone_{0};
};

template <class Row>
void ForEachRow(RowWorkers* workers, int width, int height, const Row& row) {
    if (workers) {
        workers->ForEachRow(width, height, row);
    } else {
        for (int y = 0; y < height; ++y) row(y);
    }
}

}  // namespace Platform::Render
