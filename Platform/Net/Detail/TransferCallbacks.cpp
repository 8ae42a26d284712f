#include "Platform/Net/Detail/TransferCallbacks.h"

#include <exception>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/MainThreadQueue.h"

namespace Platform::Net::Detail {

void TransferRegistry::Add(HttpTransfer::Id id, std::shared_ptr<TransferCallbacks> callbacks, NetworkWorker* worker) {
    std::lock_guard lock(mutex_);
    entries_.emplace(id, Entry{std::move(callbacks), worker});
}

std::optional<TransferRegistry::Entry> TransferRegistry::Take(HttpTransfer::Id id) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(id);
    if (it == entries_.end()) return std::nullopt;
    auto entry = std::move(it->second);
    entries_.erase(it);
    return entry;
}

HttpTransfer::DoneCallback TakeDone(TransferRegistry& registry, HttpTransfer::Id id,
                                    const std::shared_ptr<TransferCallbacks>& callbacks) {
    HttpTransfer::DoneCallback done;
    {
        std::lock_guard lock(callbacks->mutex);
        if (callbacks->cancelled || callbacks->delivered) return nullptr;
        callbacks->delivered = true;
        done = std::move(callbacks->onDone);
        callbacks->onData = nullptr;
        callbacks->onProgress = nullptr;
    }
    registry.Take(id);
    return done;
}

void Deliver(const std::shared_ptr<TransferRegistry>& registry, HttpTransfer::Id id,
             std::shared_ptr<TransferCallbacks> callbacks, TransferResult result) {
    if (callbacks->deliverOn == DeliverOn::MainThread) {
        Engine::MainThreadQueue::Post([registry, id, callbacks = std::move(callbacks), result = std::move(result)]() mutable {
            if (auto done = TakeDone(*registry, id, callbacks)) done(std::move(result));
        });
        return;
    }
    auto done = TakeDone(*registry, id, callbacks);
    if (!done) return;
    try {
        done(std::move(result));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[HttpTransfer] completion handler failed: ") + error.what());
    } catch (...) {
        Engine::Log::Error("[HttpTransfer] completion handler failed");
    }
}

}  // namespace Platform::Net::Detail
