#pragma once
// One bundle on its way into a package's download cache, shared by every
// downloader that needs it (BundleFetchRegistry hands out the one in flight).
//
// Each attempt streams the body into a temporary file in the cache's ".partial"
// folder, hashing it as it arrives (StreamingFileWriter), and is accepted only
// when the status is 2xx, the body is no longer than the manifest's size, and
// the size and SHA-256 match the manifest; only then is the file renamed to its
// final name. Attempts alternate between the main and the fallback address
// (main, fallback, main, ...), at most maxAttempts in all.
//
// The fetch runs off the main thread from start to end: the network thread ends
// a transfer, the writer pool verifies and renames the file and starts the next
// attempt. Listeners hear about progress and the end on those threads.
// Destroying the fetch (its last downloader let go) cancels the transfer and
// removes the temporary file, so an abandoned download leaves nothing behind.
// Thread-safe.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Net/HttpTransfer.h"
#include "Platform/Packages/BundleInfo.h"
#include "Platform/Packages/Detail/StreamingFileWriter.h"

namespace Platform::Packages::Detail {

class BundleFetchListener {
public:
    virtual ~BundleFetchListener() = default;
    // Bytes arrived (at a bounded rate). Any thread.
    virtual void OnFetchProgress() = 0;
    // The fetch ended, in the cache or failed for good. Any thread, no lock of the fetch held.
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
    // Starts the first attempt with its first listener (subscribed before anything
    // can end); never calls a listener before returning.
    static std::shared_ptr<BundleFetch> Start(BundleFetchPlan plan, std::weak_ptr<BundleFetchListener> listener);
    ~BundleFetch();
    BundleFetch(const BundleFetch&) = delete;
    BundleFetch& operator=(const BundleFetch&) = delete;

    // Adds a listener to a fetch still running; false (and not added) once it has ended.
    bool Subscribe(std::weak_ptr<BundleFetchListener> listener);

    const BundleInfo& Bundle() const { return plan_.bundle; }
    bool IsDone() const;
    bool Succeeded() const;
    std::string Error() const;
    // The last attempt failed writing the cache (e.g. a full disk), not on the network.
    bool FailedOnStorage() const;
    // Bytes of the current attempt so far.
    std::int64_t ReceivedBytes() const;

private:
    struct Sink;
    explicit BundleFetch(BundleFetchPlan plan);
    void StartAttempt();
    // The address of an attempt: main on odd attempts, fallback on even ones.
    const std::string& UrlOf(int attempt) const;
    void OnTransferDone(Net::TransferResult result);
    void OnFileWritten(const std::shared_ptr<Sink>& sink, const Net::TransferResult& result,
                       const StreamingFileWriter::Outcome& outcome);
    std::optional<std::string> Accept(const Sink& sink, const Net::TransferResult& result,
                                      const StreamingFileWriter::Outcome& outcome) const;
    void Finish(bool succeeded, std::string error);
    void NotifyProgress();
    void FinishLater(std::string error);

    const BundleFetchPlan plan_;
    mutable std::mutex mutex_;  // guards everything below it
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
