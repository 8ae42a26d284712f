#pragma once
// The HTTP transfer core: every request of the runtime (version checks, package
// downloads) goes through here. One process-wide network thread drives all
// transfers on a libcurl multi handle, so no transfer ever blocks another; each
// completion is handed to the main thread through MainThreadQueue.
//
// TLS peers and host names are always verified. Only http and https URLs are
// accepted; anything else fails at once through onDone.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Net {

enum class TransferResultKind { Success, ConnectionError, ProtocolError, DataProcessingError };

// The member name, e.g. "ConnectionError".
const char* TransferResultKindName(TransferResultKind kind);

struct TransferRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
    std::string body;                                           // raw upload
    std::chrono::milliseconds timeout{0};                       // whole transfer; 0 = none
    std::chrono::milliseconds connectTimeout{10000};
    // Called on the NETWORK thread with each chunk of the body; returning false
    // aborts the transfer (DataProcessingError). When set, the body is not kept.
    std::function<bool(std::string_view chunk)> onData;
    // Called on the NETWORK thread: bytes received so far, expected total (-1 unknown).
    std::function<void(std::int64_t received, std::int64_t total)> onProgress;
    std::optional<std::int64_t> maxBodyBytes;       // more is a DataProcessingError
    std::optional<std::int64_t> maxBytesPerSecond;  // receive throttle; absent or 0 = none
};

struct TransferResult {
    TransferResultKind kind = TransferResultKind::ConnectionError;
    long status = 0;      // HTTP status, 0 when no response arrived
    std::string error;    // readable text, empty on success
    std::string body;     // empty when the request streamed to onData
    std::vector<std::pair<std::string, std::string>> headers;  // response headers in order

    // Case-insensitive; when a header repeats, the last one wins.
    std::optional<std::string> Header(std::string_view name) const;
};

class HttpTransfer {
public:
    using Id = std::uint64_t;
    using DoneCallback = std::function<void(TransferResult)>;

    // Thread-safe. onDone runs on the MAIN thread (posted through
    // MainThreadQueue) exactly once, unless the transfer is cancelled first.
    static Id Start(TransferRequest request, DoneCallback onDone);

    // Thread-safe, also for a finished or unknown id. Once Cancel returns, onDone
    // of that transfer is never started (called from another thread, it may be
    // running on the main thread at that very moment), the request's onData and
    // onProgress are not running and never run again, and the functions the
    // transfer held are released. Callbacks may cancel their own transfer.
    static void Cancel(Id id);

    // Trust the CA certificates of this PEM file instead of the system store
    // (tests use a throw-away CA); absent restores the system store. Applies to
    // transfers started afterwards.
    static void SetCaBundle(std::optional<std::string> pemPath);

    // Transfers started and not yet finished or cancelled (for tests and leak checks).
    static std::size_t ActiveCount();

    // Transfers of this process that failed because the server's certificate
    // could not be verified (verification itself is never turned off).
    static std::size_t UnverifiedPeerCount();
};

}  // namespace Platform::Net
