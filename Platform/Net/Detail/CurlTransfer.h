#pragma once
// One transfer as its network thread owns it: the request, the libcurl easy
// handle configured from it, and what arrives (status line, headers, body, the
// receive throttle's state). Everything here is touched by that network thread
// only, from Configure to ResultOf; the callbacks it calls into are shared and
// guarded (TransferCallbacks).

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Net/Detail/TransferCallbacks.h"
#include "Platform/Net/HttpTransfer.h"

namespace Platform::Net::Detail {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct CurlTransfer {
    HttpTransfer::Id id = 0;
    TransferRequest request;  // kept alive: curl reads url and body from it
    std::shared_ptr<TransferCallbacks> callbacks;
    bool streams = false;  // the body goes to onData and is not kept
    std::optional<std::string> caBundle;
    std::optional<std::string> refusal;  // why the request cannot be sent at all
    bool dropCaFolder = false;  // see Configure
    CURLSH* share = nullptr;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
    TransferResult result;
    std::string statusLine;
    std::int64_t received = 0;
    std::optional<std::string> abortReason;  // set when our own callback stopped the transfer
    // Receive throttle: when the first byte came, and until when the transfer rests.
    std::optional<std::chrono::steady_clock::time_point> throttleStart;
    std::optional<std::chrono::steady_clock::time_point> pausedUntil;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// An error text when the request cannot be sent at all.
std::optional<std::string> CheckRequest(const TransferRequest& request);

// Sets every option of the easy handle; false when curl refuses one.
bool Configure(CurlTransfer& transfer);

// The transfer's result once curl reports it done with `code`.
TransferResult ResultOf(CurlTransfer& transfer, CURLcode code);

// Transfers of this process refused because the peer's certificate did not verify.
std::size_t UnverifiedPeerTransfers();

}  // namespace Platform::Net::Detail
