#pragma once
// A small GET (version text, manifest and its side files) tried at each address
// in turn (main, then fallback) until one answers 2xx. The body is kept in memory
// up to a limit. Destroying the fetch cancels it; done never runs afterwards.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Net/HttpTransfer.h"

namespace Platform::Packages::Detail {

class RemoteTextFetch {
public:
    // body is absent on failure; error then tells every address's outcome.
    using Done = std::function<void(std::optional<std::string> body, std::string error)>;

    RemoteTextFetch(std::vector<std::string> urls, std::chrono::milliseconds timeout, std::int64_t maxBytes, Done done);
    ~RemoteTextFetch();
    RemoteTextFetch(const RemoteTextFetch&) = delete;
    RemoteTextFetch& operator=(const RemoteTextFetch&) = delete;

    // Describes a failed transfer: "GET <url>: HTTP 404 (ProtocolError)".
    static std::string DescribeFailure(const std::string& url, const Net::TransferResult& result);

private:
    void StartAttempt();
    void OnTransferDone(Net::TransferResult result);

    std::vector<std::string> urls_;
    std::chrono::milliseconds timeout_;
    std::int64_t maxBytes_;
    Done done_;
    std::size_t attempt_ = 0;
    std::string errors_;
    std::optional<Net::HttpTransfer::Id> transfer_;
};

}  // namespace Platform::Packages::Detail
