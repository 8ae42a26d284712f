#include "Platform/Net/Detail/NetworkWorker.h"

#include <algorithm>

namespace Platform::Net::Detail {

NetworkWorker::NetworkWorker(std::shared_ptr<TransferRegistry> registry) : registry_(std::move(registry)) {
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
    threadId_ = thread_.get_id();
}

NetworkWorker::~NetworkWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    curl_multi_cleanup(multi_);
}

void NetworkWorker::Enqueue(std::unique_ptr<CurlTransfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        pendingStarts_.push_back(std::move(transfer));
        ++held_;
    }
    curl_multi_wakeup(multi_);
}

void NetworkWorker::Cancel(HttpTransfer::Id id) {
    {
        std::lock_guard lock(mutex_);
        pendingCancels_.push_back(id);
    }
    curl_multi_wakeup(multi_);
}

std::size_t NetworkWorker::Held() {
    std::lock_guard lock(mutex_);
    return held_;
}

void NetworkWorker::Run() {
    // Transfers in flight, owned here; only this thread touches them.
    RunningTransfers running;
    while (true) {
        std::deque<std::unique_ptr<CurlTransfer>> starts;
        std::vector<HttpTransfer::Id> cancels;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            starts.swap(pendingStarts_);
            cancels.swap(pendingCancels_);
        }
        for (auto& transfer : starts) Begin(std::move(transfer), running);
        for (const auto id : cancels) {
            if (auto it = running.find(id); it != running.end()) Remove(running, it);
        }

        ResumeRested(running);

        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* user = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
            auto& transfer = *static_cast<CurlTransfer*>(user);
            const auto id = transfer.id;
            TransferResult result = ResultOf(transfer, message->data.result);
            auto callbacks = transfer.callbacks;
            // Removed first: its connection goes back to the cache and its count
            // drops, so a transfer the completion starts can reuse both here.
            if (auto it = running.find(id); it != running.end()) Remove(running, it);  // invalidates transfer
            Deliver(registry_, id, std::move(callbacks), std::move(result));
        }
        curl_multi_poll(multi_, nullptr, 0, PollMilliseconds(EarliestResume(running)), nullptr);
    }
    while (!running.empty()) Remove(running, running.begin());
    std::lock_guard lock(mutex_);
    held_ -= pendingStarts_.size();
    pendingStarts_.clear();
}

void NetworkWorker::ResumeRested(RunningTransfers& running) {
    for (auto& [id, transfer] : running) {
        if (transfer->pausedUntil && *transfer->pausedUntil <= std::chrono::steady_clock::now()) {
            transfer->pausedUntil.reset();
            curl_easy_pause(transfer->easy.get(), CURLPAUSE_CONT);  // may pause again at once
        }
    }
}

std::optional<std::chrono::steady_clock::time_point> NetworkWorker::EarliestResume(const RunningTransfers& running) {
    std::optional<std::chrono::steady_clock::time_point> earliest;
    for (const auto& [id, transfer] : running) {
        if (transfer->pausedUntil && (!earliest || *transfer->pausedUntil < *earliest)) earliest = transfer->pausedUntil;
    }
    return earliest;
}

int NetworkWorker::PollMilliseconds(std::optional<std::chrono::steady_clock::time_point> wakeAt) {
    constexpr int kLongest = 1000;
    if (!wakeAt) return kLongest;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wakeAt - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, kLongest));
}

void NetworkWorker::Begin(std::unique_ptr<CurlTransfer> transfer, RunningTransfers& running) {
    bool cancelled;
    {
        std::lock_guard lock(transfer->callbacks->mutex);
        cancelled = transfer->callbacks->cancelled;
    }
    if (cancelled) {
        Release(*transfer);
        return;
    }
    if (!transfer->refusal) transfer->easy.reset(curl_easy_init());
    if (transfer->refusal || !transfer->easy || !Configure(*transfer) ||
        curl_multi_add_handle(multi_, transfer->easy.get()) != CURLM_OK) {
        TransferResult result;
        result.kind = TransferResultKind::ConnectionError;
        result.error = transfer->refusal.value_or("Could not set up the transfer");
        const auto id = transfer->id;
        auto callbacks = transfer->callbacks;
        Release(*transfer);
        Deliver(registry_, id, std::move(callbacks), std::move(result));
        return;
    }
    const auto id = transfer->id;
    running.emplace(id, std::move(transfer));
}

void NetworkWorker::Remove(RunningTransfers& running, RunningTransfers::iterator it) {
    curl_multi_remove_handle(multi_, it->second->easy.get());
    Release(*it->second);
    running.erase(it);
}

void NetworkWorker::Release(CurlTransfer& transfer) {
    std::function<bool(std::string_view)> onData;
    std::function<void(std::int64_t, std::int64_t)> onProgress;
    {
        std::lock_guard lock(transfer.callbacks->mutex);
        onData = std::move(transfer.callbacks->onData);
        onProgress = std::move(transfer.callbacks->onProgress);
        transfer.callbacks->onData = nullptr;
        transfer.callbacks->onProgress = nullptr;
    }
    std::lock_guard lock(mutex_);
    --held_;
}

}  // namespace Platform::Net::Detail
