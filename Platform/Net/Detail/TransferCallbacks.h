#pragma once
// The callbacks of each transfer and the registry of the transfers that may
// still report. Shared by the thread that starts a transfer, the network thread
// that runs it and the main thread:
//   - a transfer's callbacks are guarded by their own mutex, held while a
//     network-thread callback (onData, onProgress) runs, so Cancel can wait it
//     out; it is recursive because a callback may cancel its own transfer;
//   - onDone is taken out exactly once, by the delivery or by Cancel, whichever
//     comes first; the registry's mutex guards only its table.

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "Platform/Net/HttpTransfer.h"

namespace Platform::Net::Detail {

class NetworkWorker;

struct TransferCallbacks {
    std::recursive_mutex mutex;
    bool cancelled = false;
    bool delivered = false;
    DeliverOn deliverOn = DeliverOn::MainThread;
    HttpTransfer::DoneCallback onDone;
    std::function<bool(std::string_view)> onData;
    std::function<void(std::int64_t, std::int64_t)> onProgress;
};

// Transfers that may still report: started and neither delivered nor cancelled,
// each with the network thread that runs it.
class TransferRegistry {
public:
    struct Entry {
        std::shared_ptr<TransferCallbacks> callbacks;
        NetworkWorker* worker = nullptr;
    };

    void Add(HttpTransfer::Id id, std::shared_ptr<TransferCallbacks> callbacks, NetworkWorker* worker);
    // The entry, removed; absent when it was taken already.
    std::optional<Entry> Take(HttpTransfer::Id id);

private:
    std::mutex mutex_;  // guards entries_
    std::unordered_map<HttpTransfer::Id, Entry> entries_;
};

// The transfer's onDone, once: empty when it was cancelled or already delivered.
HttpTransfer::DoneCallback TakeDone(TransferRegistry& registry, HttpTransfer::Id id,
                                    const std::shared_ptr<TransferCallbacks>& callbacks);

// Hands the result over where the transfer asked for it. On the main thread it
// is skipped when the transfer was cancelled before the task ran; on the network
// thread a failing handler is logged and the thread goes on.
void Deliver(const std::shared_ptr<TransferRegistry>& registry, HttpTransfer::Id id,
             std::shared_ptr<TransferCallbacks> callbacks, TransferResult result);

}  // namespace Platform::Net::Detail
