/*
 * Moves command buffers between a free list and a list of those handed out, both guarded by one
 * mutex. Get takes from the free list or makes a new buffer, and Release finds the buffer among
 * the outstanding ones before returning it.
 */
#include "Platform/Render/CommandBufferPool.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Platform::Render {

namespace {
struct Pool {
    std::mutex mutex;
    std::vector<std::shared_ptr<CommandBuffer>> free;
    // Addresses used only for matching and counting; they are not dereferenced and do not keep a
    // buffer alive.
    std::vector<CommandBuffer*> outstanding;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}
}  // namespace

std::shared_ptr<CommandBuffer> CommandBufferPool::Get() { return Get({}); }

std::shared_ptr<CommandBuffer> CommandBufferPool::Get(std::string name) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    std::shared_ptr<CommandBuffer> buffer;
    if (pool.free.empty()) {
        buffer = std::make_shared<CommandBuffer>();
    } else {
        buffer = std::move(pool.free.back());
        pool.free.pop_back();
    }
    buffer->Clear();
    buffer->SetName(std::move(name));
    pool.outstanding.push_back(buffer.get());
    return buffer;
}

void CommandBufferPool::Release(const std::shared_ptr<CommandBuffer>& buffer) {
    if (!buffer) throw std::logic_error("CommandBufferPool: released an empty buffer");
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    auto it = std::find(pool.outstanding.begin(), pool.outstanding.end(), buffer.get());
    // Checked before anything changes, so a wrong release throws with both lists intact.
    if (it == pool.outstanding.end()) {
        throw std::logic_error("CommandBufferPool: buffer \"" + buffer->name() + "\" released twice or not from the pool");
    }
    pool.outstanding.erase(it);
    // Clearing now drops the handles its commands captured, so an idle buffer does not keep render
    // targets alive.
    buffer->Clear();
    pool.free.push_back(buffer);
}

int CommandBufferPool::OutstandingCount() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return static_cast<int>(pool.outstanding.size());
}

}  // namespace Platform::Render
