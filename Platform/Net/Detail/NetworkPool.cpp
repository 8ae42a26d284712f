#include "Platform/Net/Detail/NetworkPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>

#include "Platform/Engine/MainThreadQueue.h"

namespace Platform::Net::Detail {

namespace {

// Set once the network threads have been torn down at exit: objects destroyed
// later (say, a request held by another process-wide object) may still cancel,
// and find nothing left to do. Constant-initialised and trivially destructible,
// so it outlives every dynamic object.
constinit std::atomic<bool> networkStopped{false};

}  // namespace

NetworkPool& NetworkPool::Instance() {
    static NetworkPool instance;
    return instance;
}

bool NetworkPool::HasStopped() { return networkStopped; }

HttpTransfer::Id NetworkPool::Start(TransferRequest request, HttpTransfer::DoneCallback onDone, DeliverOn deliverOn) {
    const HttpTransfer::Id id = nextId_.fetch_add(1);
    auto callbacks = std::make_shared<TransferCallbacks>();
    callbacks->onDone = std::move(onDone);
    callbacks->deliverOn = deliverOn;
    const bool streams = static_cast<bool>(request.onData);
    // The live callbacks sit here, where Cancel can drop them.
    callbacks->onData = std::move(request.onData);
    callbacks->onProgress = std::move(request.onProgress);

    auto transfer = std::make_unique<CurlTransfer>();
    // Refused requests fail on a network thread too, never inside Start.
    transfer->refusal = CheckRequest(request);
    transfer->id = id;
    transfer->streams = streams;
    transfer->request = std::move(request);
    transfer->callbacks = callbacks;
    transfer->share = shared_->Handle();
    NetworkWorker* worker = nullptr;
    {
        std::lock_guard lock(mutex_);
        transfer->caBundle = caBundle_;
        transfer->dropCaFolder = caBundle_.has_value() || systemCaFileExists_;
        worker = &LeastBusyWorker();
    }
    registry_->Add(id, std::move(callbacks), worker);
    worker->Enqueue(std::move(transfer));
    return id;
}

void NetworkPool::Cancel(HttpTransfer::Id id) {
    auto entry = registry_->Take(id);
    if (!entry) return;
    auto& callbacks = entry->callbacks;
    HttpTransfer::DoneCallback onDone;
    std::function<bool(std::string_view)> onData;
    std::function<void(std::int64_t, std::int64_t)> onProgress;
    {
        // Waits for a network-thread callback of this transfer to return.
        std::lock_guard lock(callbacks->mutex);
        callbacks->cancelled = true;
        onDone = std::move(callbacks->onDone);
        if (!entry->worker->IsThisThread()) {
            // On its own network thread a callback of this transfer may be running
            // right now; its functions are released when the transfer is removed.
            onData = std::move(callbacks->onData);
            onProgress = std::move(callbacks->onProgress);
        }
    }
    entry->worker->Cancel(id);
    // The captured state is released here, on the cancelling thread.
}

void NetworkPool::SetCaBundle(std::optional<std::string> pemPath) {
    std::lock_guard lock(mutex_);
    caBundle_ = std::move(pemPath);
}

void NetworkPool::SetThreadCount(int count) {
    std::lock_guard lock(mutex_);
    threadCount_ = count <= 0 ? HttpTransfer::DefaultNetworkThreadCount() : std::min(count, MostNetworkThreads);
}

int NetworkPool::ThreadCount() {
    std::lock_guard lock(mutex_);
    return threadCount_;
}

std::size_t NetworkPool::ActiveCount() {
    std::lock_guard lock(mutex_);
    std::size_t held = 0;
    for (const auto& worker : workers_) held += worker->Held();
    return held;
}

NetworkPool::NetworkPool() {
    // The queue's storage must outlive this object: touching it first makes
    // it constructed earlier, hence destroyed later.
    Engine::MainThreadQueue::Empty();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    shared_.emplace();
    systemCaFileExists_ = SystemCaFileExists();
}

NetworkPool::~NetworkPool() {
    networkStopped = true;
    workers_.clear();  // joins every thread
    shared_.reset();
    curl_global_cleanup();
}

bool NetworkPool::SystemCaFileExists() {
    std::unique_ptr<CURL, EasyDeleter> probe(curl_easy_init());
    char* path = nullptr;
    if (!probe || curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &path) != CURLE_OK || !path) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

NetworkWorker& NetworkPool::LeastBusyWorker() {
    NetworkWorker* best = nullptr;
    std::size_t bestHeld = 0;
    const std::size_t usable = std::min(workers_.size(), static_cast<std::size_t>(threadCount_));
    for (std::size_t i = 0; i < usable; ++i) {
        const std::size_t held = workers_[i]->Held();
        if (!best || held < bestHeld) {
            best = workers_[i].get();
            bestHeld = held;
        }
    }
    if ((!best || bestHeld > 0) && usable < static_cast<std::size_t>(threadCount_) && usable == workers_.size()) {
        workers_.push_back(std::make_unique<NetworkWorker>(registry_));
        return *workers_.back();
    }
    return *best;
}

}  // namespace Platform::Net::Detail
