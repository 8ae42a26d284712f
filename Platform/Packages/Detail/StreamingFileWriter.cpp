#include "Platform/Packages/Detail/StreamingFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/Sha256.h"

namespace Platform::Packages::Detail {

namespace {
// Blocks one file writes before its pool thread turns to other work.
constexpr int BlocksPerTurn = 16;
}  // namespace

// What the producer, the pool and Abandon share. The pool's work for this file
// runs while `scheduled` is set, on one thread at a time; the descriptor is
// used outside the lock only by that work.
struct StreamingFileWriter::State : std::enable_shared_from_this<State> {
    std::filesystem::path file;
    std::shared_ptr<WriterPool::Queue> pool;

    std::mutex mutex;
    std::condition_variable drained;
    std::deque<WriterPool::Block> queue;
    std::size_t queuedBytes = 0;
    bool scheduled = false;
    bool finishing = false;
    bool cancelled = false;
    int fd = -1;
    FinishCallback done;

    // Pool work only.
    Sha256 hasher;
    std::int64_t written = 0;
    std::string writeError;

    // mutex held.
    void ScheduleLocked() {
        if (scheduled || cancelled) return;
        scheduled = true;
        if (!pool->Post([self = shared_from_this()] { self->Work(); })) scheduled = false;
    }

    // mutex held.
    void CloseLocked() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    void Work() {
        for (int turn = 0;; ++turn) {
            WriterPool::Block block;
            {
                std::lock_guard lock(mutex);
                if (cancelled) {
                    CloseLocked();
                    scheduled = false;
                    return;
                }
                if (queue.empty()) {
                    if (!finishing) {
                        scheduled = false;
                        return;
                    }
                    break;
                }
                if (turn == BlocksPerTurn) {
                    scheduled = false;
                    ScheduleLocked();
                    return;
                }
                block = std::move(queue.front());
                queue.pop_front();
            }
            WriteBlock(block);
            {
                std::lock_guard lock(mutex);
                queuedBytes -= block.size();
            }
            drained.notify_all();
            pool->ReturnBlock(std::move(block));
        }
        Complete();
    }

    void WriteBlock(const WriterPool::Block& block) {
        if (!writeError.empty()) return;
        std::string_view rest(block.data(), block.size());
        while (!rest.empty()) {
            const ssize_t n = ::write(fd, rest.data(), rest.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                writeError = "cannot write " + file.string() + ": " + std::strerror(errno);
                return;
            }
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        hasher.Update(std::string_view(block.data(), block.size()));
        written += static_cast<std::int64_t>(block.size());
    }

    // Every block is written: close, and hand the outcome over.
    void Complete() {
        Outcome outcome;
        outcome.bytes = written;
        outcome.error = writeError;
        outcome.sha256 = hasher.FinishHex();
        FinishCallback callback;
        {
            std::lock_guard lock(mutex);
            const bool closed = fd >= 0 && ::close(fd) == 0;
            fd = -1;
            if (outcome.error.empty() && !closed) outcome.error = "cannot close " + file.string();
            scheduled = false;
            if (!cancelled) callback = std::move(done);
        }
        outcome.written = outcome.error.empty();
        if (callback) callback(std::move(outcome));
    }
};

StreamingFileWriter::StreamingFileWriter(std::filesystem::path file)
    : file_(std::move(file)), state_(std::make_shared<State>()) {
    state_->file = file_;
    state_->pool = WriterPool::Shared();
    state_->fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (state_->fd < 0) throw PackageError("cannot create " + file_.string() + ": " + std::strerror(errno));
    current_ = state_->pool->TakeBlock();
}

StreamingFileWriter::~StreamingFileWriter() {
    // After a finished file was renamed, its temporary name is gone and removing it does nothing.
    Abandon();
    state_->pool->ReturnBlock(std::move(current_));
}

bool StreamingFileWriter::Append(std::string_view chunk) {
    while (!chunk.empty()) {
        const std::size_t take = std::min(chunk.size(), BlockBytes - current_.size());
        current_.insert(current_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(take));
        chunk.remove_prefix(take);
        if (current_.size() == BlockBytes && !Enqueue(std::exchange(current_, state_->pool->TakeBlock()))) return false;
    }
    return true;
}

bool StreamingFileWriter::Enqueue(WriterPool::Block block) {
    State& state = *state_;
    std::unique_lock lock(state.mutex);
    state.drained.wait(lock, [&] { return state.queuedBytes < MaxQueuedBytes || state.cancelled; });
    if (state.cancelled) return false;
    state.queuedBytes += block.size();
    state.queue.push_back(std::move(block));
    state.ScheduleLocked();
    return true;
}

void StreamingFileWriter::FinishAsync(FinishCallback done) {
    // The producer is done with it: the last block goes as it is, no fresh one is needed.
    if (!current_.empty() && !Enqueue(std::exchange(current_, WriterPool::Block{}))) return;
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled) return;
    state_->done = std::move(done);
    state_->finishing = true;
    state_->ScheduleLocked();
}

void StreamingFileWriter::Abandon() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled) return;
        state_->cancelled = true;
        state_->done = nullptr;
        // Pool work in progress closes the descriptor itself when it sees the flag.
        if (!state_->scheduled) state_->CloseLocked();
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    state_->drained.notify_all();
}

}  // namespace Platform::Packages::Detail
