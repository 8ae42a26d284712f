#pragma once
// One network thread with its own libcurl multi handle and the transfers it
// runs. Who touches what:
//   - the transfers in flight (their easy handles, CurlTransfer state) belong to
//     this thread alone, from Begin to Remove;
//   - other threads hand work over through Enqueue and Cancel: the mutex guards
//     the pending starts and cancels, the count of transfers held and the stop
//     flag, and curl_multi_wakeup ends the thread's wait for the network at once;
//   - completions are delivered from this thread (TransferCallbacks' Deliver),
//     after the finished transfer is removed, so a transfer its completion starts
//     can reuse the connection here.

#include <curl/curl.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Net/Detail/CurlTransfer.h"
#include "Platform/Net/Detail/TransferCallbacks.h"

namespace Platform::Net::Detail {

class NetworkWorker {
public:
    explicit NetworkWorker(std::shared_ptr<TransferRegistry> registry);
    // Ends the thread; transfers still in flight end without a completion.
    ~NetworkWorker();
    NetworkWorker(const NetworkWorker&) = delete;
    NetworkWorker& operator=(const NetworkWorker&) = delete;

    // Any thread: the transfer starts at the thread's next turn.
    void Enqueue(std::unique_ptr<CurlTransfer> transfer);
    // Any thread: the transfer is removed at the thread's next turn.
    void Cancel(HttpTransfer::Id id);

    bool IsThisThread() const { return std::this_thread::get_id() == threadId_; }

    // Transfers handed over and not yet removed.
    std::size_t Held();

private:
    using RunningTransfers = std::map<HttpTransfer::Id, std::unique_ptr<CurlTransfer>>;

    void Run();
    // Resumes throttled transfers whose rest is over.
    static void ResumeRested(RunningTransfers& running);
    static std::optional<std::chrono::steady_clock::time_point> EarliestResume(const RunningTransfers& running);
    static int PollMilliseconds(std::optional<std::chrono::steady_clock::time_point> wakeAt);
    void Begin(std::unique_ptr<CurlTransfer> transfer, RunningTransfers& running);
    void Remove(RunningTransfers& running, RunningTransfers::iterator it);
    // Drops the transfer's network-side callbacks (their captures die here) and its count.
    void Release(CurlTransfer& transfer);

    std::shared_ptr<TransferRegistry> registry_;
    std::mutex mutex_;  // guards everything below it
    std::deque<std::unique_ptr<CurlTransfer>> pendingStarts_;
    std::vector<HttpTransfer::Id> pendingCancels_;
    std::size_t held_ = 0;
    bool stopping_ = false;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::thread::id threadId_;
};

}  // namespace Platform::Net::Detail
