#pragma once
// The network threads of the process and the state they share, behind
// HttpTransfer's public operations. Who touches what:
//   - any thread may start, cancel and configure; the mutex guards the CA bundle
//     setting, the thread count and the list of network threads, which only grows;
//   - a new transfer goes to the thread that holds the fewest, among the first
//     `threadCount`; a thread is made when every usable one is busy;
//   - the transfer registry (TransferCallbacks) has its own lock, and the DNS and
//     TLS session cache (SharedCurlState) its own per kind of data;
//   - the pool lives for the process: at exit it joins every thread, and from
//     then on HasStopped tells callers that nothing is left to do.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Net/Detail/NetworkWorker.h"
#include "Platform/Net/Detail/SharedCurlState.h"
#include "Platform/Net/Detail/TransferCallbacks.h"
#include "Platform/Net/HttpTransfer.h"

namespace Platform::Net::Detail {

class NetworkPool {
public:
    static constexpr int MostNetworkThreads = 16;

    static NetworkPool& Instance();
    // True once the pool has been torn down at exit (readable after that, too).
    static bool HasStopped();

    HttpTransfer::Id Start(TransferRequest request, HttpTransfer::DoneCallback onDone, DeliverOn deliverOn);
    void Cancel(HttpTransfer::Id id);
    void SetCaBundle(std::optional<std::string> pemPath);
    void SetThreadCount(int count);
    int ThreadCount();
    std::size_t ActiveCount();

    NetworkPool(const NetworkPool&) = delete;
    NetworkPool& operator=(const NetworkPool&) = delete;

private:
    NetworkPool();
    ~NetworkPool();

    // The CA file libcurl uses by default, when it has one that exists.
    static bool SystemCaFileExists();
    // mutex_ held.
    NetworkWorker& LeastBusyWorker();

    std::shared_ptr<TransferRegistry> registry_ = std::make_shared<TransferRegistry>();
    std::atomic<HttpTransfer::Id> nextId_{1};
    std::optional<SharedCurlState> shared_;
    bool systemCaFileExists_ = false;
    std::mutex mutex_;  // guards everything below it
    std::optional<std::string> caBundle_;
    int threadCount_ = HttpTransfer::DefaultNetworkThreadCount();
    std::vector<std::unique_ptr<NetworkWorker>> workers_;
};

}  // namespace Platform::Net::Detail
