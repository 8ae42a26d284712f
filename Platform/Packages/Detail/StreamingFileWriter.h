#pragma once
// Writes a body that arrives chunk by chunk into a new file and computes its
// SHA-256 on the way, on a thread of its own: the network thread only copies
// each chunk into a block and moves on, so hashing and disk writes never hold
// up the other transfers it drives. At most MaxQueuedBytes wait in memory; past
// that, Append waits for the writer (the disk is slower than the network).
//
// Append is called by one producer thread; Finish and Abandon by the owner once
// the producer is done (or will never call again).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Platform/Packages/Sha256.h"

namespace Platform::Packages::Detail {

class StreamingFileWriter {
public:
    static constexpr std::size_t BlockBytes = 64 * 1024;
    static constexpr std::size_t MaxQueuedBytes = 4 * 1024 * 1024;

    struct Outcome {
        bool written = false;  // every byte reached the file and it closed cleanly
        std::int64_t bytes = 0;
        std::string sha256;
        std::string error;
    };

    // Creates the file (it must not exist); throws PackageError when it cannot.
    explicit StreamingFileWriter(std::filesystem::path file);
    // Abandons unless finished.
    ~StreamingFileWriter();
    StreamingFileWriter(const StreamingFileWriter&) = delete;
    StreamingFileWriter& operator=(const StreamingFileWriter&) = delete;

    const std::filesystem::path& File() const { return file_; }

    void Append(std::string_view chunk);
    // Writes what is left, waits for the writer thread and closes the file (it stays).
    Outcome Finish();
    // Stops the writer thread and removes the file.
    void Abandon();

private:
    using Block = std::vector<char>;
    void Run();
    void Enqueue(Block block);
    void Stop(bool drain);

    std::filesystem::path file_;
    int fd_ = -1;
    Block current_;  // producer side only

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Block> queue_;
    std::vector<Block> spare_;
    std::size_t queuedBytes_ = 0;
    bool closing_ = false;
    bool cancelled_ = false;

    // Writer thread only until joined.
    Sha256 hasher_;
    std::int64_t written_ = 0;
    std::string writeError_;

    std::thread thread_;
    bool stopped_ = false;
};

}  // namespace Platform::Packages::Detail
