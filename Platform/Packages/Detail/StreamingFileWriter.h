#pragma once
// Writes a body that arrives chunk by chunk into a new file and computes its
// SHA-256 on the way, on the shared writer pool (WriterPool): the network
// thread only copies each chunk into a pooled block and moves on, so hashing
// and disk writes never hold up the transfers it drives. At most MaxQueuedBytes
// wait in memory; past that, Append waits for the pool (the disk is slower than
// the network).
//
// Append and FinishAsync are called by one producer thread; Abandon from any
// thread. Once FinishAsync is called the producer calls nothing else.
//
// Every block taken from the pool goes back to it: written, abandoned or
// refused. Nothing waits for a pool that has stopped (at exit): the writer then
// fails, Append returns false and the finish callback reports the failure.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Packages/Detail/WriterPool.h"

namespace Platform::Packages::Detail {

class StreamingFileWriter {
public:
    static constexpr std::size_t BlockBytes = WriterPool::BlockBytes;
    static constexpr std::size_t MaxQueuedBytes = 512 * 1024;

    struct Outcome {
        bool written = false;  // every byte reached the file and it closed cleanly
        std::int64_t bytes = 0;
        std::string sha256;
        std::string error;
    };
    using FinishCallback = std::function<void(Outcome)>;

    // Creates the file (it must not exist); throws PackageError when it cannot.
    explicit StreamingFileWriter(std::filesystem::path file,
                                 std::shared_ptr<WriterPool::Queue> pool = WriterPool::Shared());
    // Abandons (a finished file renamed away is not touched).
    ~StreamingFileWriter();
    StreamingFileWriter(const StreamingFileWriter&) = delete;
    StreamingFileWriter& operator=(const StreamingFileWriter&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // Copies the chunk into blocks for the pool; false once abandoned or failed
    // for want of a pool.
    bool Append(std::string_view chunk);
    // Writes what is left, closes the file (it stays) and calls done with the
    // outcome on a pool thread; when the pool has stopped, with a failure, on the
    // calling thread or the one that stopped it. done is never called once the
    // writer is abandoned.
    void FinishAsync(FinishCallback done);
    // Stops the writing and removes the file; idempotent, any thread.
    void Abandon();

private:
    struct State;
    struct PoolTurn;
    bool Enqueue(WriterPool::Block block);

    std::filesystem::path file_;
    std::shared_ptr<State> state_;
    WriterPool::Block current_;  // producer side only
};

}  // namespace Platform::Packages::Detail
