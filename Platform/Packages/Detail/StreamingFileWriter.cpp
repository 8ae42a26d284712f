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
    bool poolGone = false;  // the pool refused or dropped our work: nothing writes this file any more
    int fd = -1;
    FinishCallback done;

    // Pool work only.
    Sha256 hasher;
    std::int64_t written = 0;
    std::string writeError;

    // mutex held. False when the pool has stopped; the caller then calls
    // OnPoolGone once it holds the lock no more.
    bool ScheduleLocked();

    // mutex held.
    void CloseLocked() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    // mutex held: the queued blocks, for the caller to give back outside the lock.
    std::deque<WriterPool::Block> TakeQueueLocked() {
        queuedBytes = 0;
        return std::exchange(queue, {});
    }

    void GiveBack(std::deque<WriterPool::Block> blocks) {
        for (auto& block : blocks) pool->ReturnBlock(std::move(block));
    }

    // The pool stopped before it wrote everything: the producer waits no more,
    // the blocks go back, and a finish asked for hears of the failure.
    void OnPoolGone() {
        std::deque<WriterPool::Block> leftover;
        FinishCallback callback;
        {
            std::lock_guard lock(mutex);
            poolGone = true;
            scheduled = false;
            leftover = TakeQueueLocked();
            CloseLocked();
            if (finishing && !cancelled) callback = std::move(done);
        }
        drained.notify_all();
        GiveBack(std::move(leftover));
        if (callback) callback(Failed("the file writer stopped before " + file.string() + " was written"));
    }

    Outcome Failed(std::string error) const {
        Outcome outcome;
        outcome.error = std::move(error);
        return outcome;
    }

    void Work() {
        for (int turn = 0;; ++turn) {
            WriterPool::Block block;
            bool poolStopped = false;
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
                    // Other files get their turn: this one goes to the back of the queue.
                    scheduled = false;
                    if (ScheduleLocked()) return;
                    poolStopped = true;
                } else {
                    block = std::move(queue.front());
                    queue.pop_front();
                }
            }
            if (poolStopped) {
                OnPoolGone();
                return;
            }
            WriteBlock(block);
            {
                std::lock_guard lock(mutex);
                if (!cancelled) queuedBytes -= block.size();  // Abandon has counted the queue out already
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

// One turn of the pool for a file. A turn the pool drops unrun (it stopped at
// exit) tells the file, so that nobody waits for work that never comes.
struct StreamingFileWriter::PoolTurn {
    explicit PoolTurn(std::shared_ptr<State> owner) : state(std::move(owner)) {}
    ~PoolTurn() {
        if (!used) state->OnPoolGone();
    }
    PoolTurn(const PoolTurn&) = delete;
    PoolTurn& operator=(const PoolTurn&) = delete;

    void Run() {
        used = true;
        state->Work();
    }

    std::shared_ptr<State> state;
    bool used = false;  // ran, or refused where the caller handles it
};

bool StreamingFileWriter::State::ScheduleLocked() {
    if (poolGone) return false;
    if (scheduled || cancelled) return true;
    scheduled = true;
    auto turn = std::make_shared<PoolTurn>(shared_from_this());
    if (pool->Post([turn] { turn->Run(); })) return true;
    turn->used = true;  // refused at once: our caller reports it, not the turn
    scheduled = false;
    poolGone = true;
    return false;
}

StreamingFileWriter::StreamingFileWriter(std::filesystem::path file, std::shared_ptr<WriterPool::Queue> pool)
    : file_(std::move(file)), state_(std::make_shared<State>()) {
    state_->file = file_;
    state_->pool = std::move(pool);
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

// Queues a full block; false (the block given back) once abandoned or without a pool.
bool StreamingFileWriter::Enqueue(WriterPool::Block block) {
    State& state = *state_;
    bool poolGone;
    {
        std::unique_lock lock(state.mutex);
        state.drained.wait(lock, [&] { return state.queuedBytes < MaxQueuedBytes || state.cancelled || state.poolGone; });
        if (!state.cancelled && !state.poolGone) {
            state.queuedBytes += block.size();
            state.queue.push_back(std::move(block));
            if (state.ScheduleLocked()) return true;
            poolGone = true;  // the block is queued; OnPoolGone gives it back with the others
        } else {
            poolGone = state.poolGone;
            state.pool->ReturnBlock(std::move(block));
        }
    }
    if (poolGone) state.OnPoolGone();
    return false;
}

void StreamingFileWriter::FinishAsync(FinishCallback done) {
    State& state = *state_;
    // The producer is done with it: the last block goes as it is, no fresh one is needed.
    if (!current_.empty()) Enqueue(std::exchange(current_, WriterPool::Block{}));
    {
        std::lock_guard lock(state.mutex);
        if (state.cancelled) return;
        state.done = std::move(done);
        state.finishing = true;
        if (state.ScheduleLocked()) return;
    }
    state.OnPoolGone();  // calls done with the failure
}

void StreamingFileWriter::Abandon() {
    std::deque<WriterPool::Block> queued;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled) return;
        state_->cancelled = true;
        state_->done = nullptr;
        queued = state_->TakeQueueLocked();
        // Pool work in progress closes the descriptor itself when it sees the flag.
        if (!state_->scheduled) state_->CloseLocked();
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    state_->drained.notify_all();
    state_->GiveBack(std::move(queued));
}

}  // namespace Platform::Packages::Detail
