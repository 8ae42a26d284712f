#pragma once
// One bundle on its way into a package's download cache, shared by every
// downloader that needs it (BundleFetchRegistry hands out the one in flight).
//
// Each attempt streams the body into a temporary file in the cache's ".partial"
// folder, hashing it as it arrives (StreamingFileWriter), and is accepted only
// when the status is 2xx and the size and SHA-256 match the manifest; only then
// is the file renamed to its final name. Attempts alternate between the main and
// the fallback address (main, fallback, main, ...), at most maxAttempts in all.
// Destroying the fetch (its last downloader let go) cancels the transfer and
// removes the temporary file, so an abandoned download leaves nothing behind.
// Main thread only, except the streaming sink.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Net/HttpTransfer.h"
#include "Platform/Packages/BundleInfo.h"

namespace Platform::Packages::Detail {

class BundleFetchListener {
public:
    virtual ~BundleFetchListener() = default;
    // Bytes arrived (at a bounded rate).
    virtual void OnFetchProgress() = 0;
    // The fetch ended, in the cache or failed for good.
    virtual void OnFetchDone(const class BundleFetch& fetch) = 0;
};

struct BundleFetchPlan {
    BundleInfo bundle;
    std::string mainUrl;
    std::string fallbackUrl;
    int maxAttempts = 1;
    std::filesystem::path cacheFile;    // final name
    std::filesystem::path tempFolder;   // same file system as cacheFile
};

class BundleFetch : public std::enable_shared_from_this<BundleFetch> {
public:
    static std::shared_ptr<BundleFetch> Start(BundleFetchPlan plan);
    ~BundleFetch();
    BundleFetch(const BundleFetch&) = delete;
    BundleFetch& operator=(const BundleFetch&) = delete;

    void Subscribe(std::weak_ptr<BundleFetchListener> listener);

    const BundleInfo& Bundle() const { return plan_.bundle; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return succeeded_; }
    const std::string& Error() const { return error_; }
    // The last attempt failed writing the cache, not on the network.
    bool FailedOnStorage() const { return storageFailure_; }
    // Bytes of the current attempt so far (any thread).
    std::int64_t ReceivedBytes() const;

private:
    struct Sink;
    explicit BundleFetch(BundleFetchPlan plan);
    void StartAttempt();
    // The address of the current attempt: main on odd attempts, fallback on even ones.
    const std::string& AttemptUrl() const;
    void OnTransferDone(Net::TransferResult result);
    std::optional<std::string> Accept(const Net::TransferResult& result);
    void Finish(bool succeeded, std::string error);
    void DiscardSink();
    void NotifyProgress();

    BundleFetchPlan plan_;
    std::vector<std::weak_ptr<BundleFetchListener>> listeners_;
    std::shared_ptr<Sink> sink_;
    std::optional<Net::HttpTransfer::Id> transfer_;
    int attempt_ = 0;
    bool done_ = false;
    bool succeeded_ = false;
    bool storageFailure_ = false;
    std::string error_;
};

}  // namespace Platform::Packages::Detail
