#include "Platform/Packages/Detail/StreamingFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "Platform/Packages/PackageError.h"

namespace Platform::Packages::Detail {

StreamingFileWriter::StreamingFileWriter(std::filesystem::path file) : file_(std::move(file)) {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0) throw PackageError("cannot create " + file_.string() + ": " + std::strerror(errno));
    current_.reserve(BlockBytes);
    thread_ = std::thread([this] { Run(); });
}

StreamingFileWriter::~StreamingFileWriter() {
    if (!stopped_) Abandon();
}

void StreamingFileWriter::Append(std::string_view chunk) {
    while (!chunk.empty()) {
        const std::size_t take = std::min(chunk.size(), BlockBytes - current_.size());
        current_.insert(current_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(take));
        chunk.remove_prefix(take);
        if (current_.size() == BlockBytes) {
            Block next;
            {
                std::lock_guard lock(mutex_);
                if (!spare_.empty()) {
                    next = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            next.clear();
            next.reserve(BlockBytes);
            Enqueue(std::exchange(current_, std::move(next)));
        }
    }
}

void StreamingFileWriter::Enqueue(Block block) {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return queuedBytes_ < MaxQueuedBytes || cancelled_; });
    if (cancelled_) return;
    queuedBytes_ += block.size();
    queue_.push_back(std::move(block));
    wake_.notify_one();
}

void StreamingFileWriter::Run() {
    while (true) {
        Block block;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty() || closing_ || cancelled_; });
            if (cancelled_ || queue_.empty()) return;
            block = std::move(queue_.front());
            queue_.pop_front();
        }
        if (writeError_.empty()) {
            std::string_view rest(block.data(), block.size());
            while (!rest.empty()) {
                const ssize_t n = ::write(fd_, rest.data(), rest.size());
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    writeError_ = "cannot write " + file_.string() + ": " + std::strerror(errno);
                    break;
                }
                rest.remove_prefix(static_cast<std::size_t>(n));
            }
            hasher_.Update(std::string_view(block.data(), block.size()));
            written_ += static_cast<std::int64_t>(block.size());
        }
        std::lock_guard lock(mutex_);
        queuedBytes_ -= block.size();
        if (spare_.size() < 4) spare_.push_back(std::move(block));
        drained_.notify_all();
    }
}

void StreamingFileWriter::Stop(bool drain) {
    {
        std::lock_guard lock(mutex_);
        if (drain) {
            closing_ = true;
        } else {
            cancelled_ = true;
        }
    }
    wake_.notify_all();
    drained_.notify_all();
    if (thread_.joinable()) thread_.join();
    stopped_ = true;
}

StreamingFileWriter::Outcome StreamingFileWriter::Finish() {
    if (!current_.empty()) Enqueue(std::move(current_));
    Stop(true);
    Outcome outcome;
    outcome.bytes = written_;
    outcome.error = writeError_;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (outcome.error.empty() && !closed) outcome.error = "cannot close " + file_.string();
    outcome.written = outcome.error.empty();
    outcome.sha256 = hasher_.FinishHex();
    return outcome;
}

void StreamingFileWriter::Abandon() {
    Stop(false);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}

}  // namespace Platform::Packages::Detail
