#include "Platform/Render/RowWorkers.h"

#include <algorithm>
#include <system_error>

namespace Platform::Render {

namespace {
// Below this many pixels per thread, waking a helper costs more than it saves.
constexpr long kPixelsPerThread = 1L << 14;
// Pixels handed out at a time: small, so the rows spread evenly over whoever runs.
constexpr int kPixelsPerClaim = 1 << 12;
constexpr unsigned kMostHelpers = 31;

std::uint64_t Claim(std::uint32_t generation, std::uint32_t row) {
    return (static_cast<std::uint64_t>(generation) << 32) | row;
}
std::uint32_t GenerationOf(std::uint64_t claim) { return static_cast<std::uint32_t>(claim >> 32); }
int RowOf(std::uint64_t claim) { return static_cast<int>(claim & 0xffffffffu); }
}  // namespace

unsigned RowWorkers::DefaultHelperCount() {
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    return std::min(hardware - 1, kMostHelpers);
}

RowWorkers::RowWorkers(unsigned helpers) : wanted_(std::min(helpers, kMostHelpers)) {}

RowWorkers::~RowWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    helpers_.clear();  // joins
}

unsigned RowWorkers::RunningHelpers() const {
    std::lock_guard lock(mutex_);
    return static_cast<unsigned>(helpers_.size());
}

void RowWorkers::StartHelpers() {
    // Called by the caller that set sharing_, so by one at a time.
    std::vector<std::jthread> started;
    started.reserve(wanted_);
    for (unsigned i = 0; i < wanted_; ++i) {
        try {
            started.emplace_back([this] { HelperLoop(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running share the rows
        }
    }
    std::lock_guard lock(mutex_);
    helpers_ = std::move(started);
}

void RowWorkers::Run(int width, int height, RowCall call, const void* function) {
    const long pixels = static_cast<long>(std::max(width, 0)) * std::max(height, 0);
    bool idle = false;
    if (pixels < 2 * kPixelsPerThread || wanted_ == 0 || !sharing_.compare_exchange_strong(idle, true)) {
        for (int y = 0; y < height; ++y) call(function, y);
        return;
    }
    struct Done {
        std::atomic<bool>& sharing;
        ~Done() { sharing.store(false); }
    } done{sharing_};
    if (helpers_.empty()) StartHelpers();
    Job job;
    {
        std::lock_guard lock(mutex_);
        job.call = call;
        job.function = function;
        job.height = height;
        job.rowsPerClaim = std::max(1, kPixelsPerClaim / std::max(width, 1));
        job.generation = job_.generation + 1;
        job_ = job;
        failure_ = nullptr;
        rowsDone_.store(0);
        claim_.store(Claim(job.generation, 0));
    }
    wake_.notify_all();
    Work(job);
    std::exception_ptr failure;
    {
        std::unique_lock lock(mutex_);
        // Every row is taken once this thread's Work returns; wait for the helpers still on theirs.
        finished_.wait(lock, [&] { return rowsDone_.load() >= height; });
        failure = failure_;
        failure_ = nullptr;
    }
    if (failure) std::rethrow_exception(failure);
}

void RowWorkers::HelperLoop() {
    std::uint32_t seen = 0;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || job_.generation != seen; });
            if (stopping_) return;
            job = job_;
            seen = job.generation;
        }
        Work(job);
    }
}

void RowWorkers::Work(const Job& job) {
    std::uint64_t claim = claim_.load();
    for (;;) {
        if (GenerationOf(claim) != job.generation || RowOf(claim) >= job.height) return;
        const int first = RowOf(claim);
        const int last = std::min(job.height, first + job.rowsPerClaim);
        if (!claim_.compare_exchange_weak(claim, Claim(job.generation, static_cast<std::uint32_t>(last)))) continue;
        for (int y = first; y < last; ++y) {
            try {
                job.call(job.function, y);
            } catch (...) {
                std::lock_guard lock(mutex_);
                if (!failure_) failure_ = std::current_exception();
            }
        }
        if (rowsDone_.fetch_add(last - first) + (last - first) >= job.height) {
            std::lock_guard lock(mutex_);  // so the caller cannot miss the wake-up between its test and its wait
            finished_.notify_all();
        }
        claim = claim_.load();
    }
}

}  // namespace Platform::Render
