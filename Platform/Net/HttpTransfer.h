#pragma once
// The HTTP transfer core: every request of the runtime (version checks, package
// downloads) goes through here. A few process-wide network threads, each with
// its own libcurl multi handle, drive the transfers, so no transfer ever blocks
// another and TLS decryption of parallel downloads spreads over several cores.
// A new transfer goes to the thread with the fewest transfers. Each completion
// is handed to the main thread through MainThreadQueue, or, when asked for, run
// at once on the network thread (package downloads chain their next transfer
// there without waiting for a frame).
//
// Connections are kept alive and reused per network thread; DNS answers and TLS
// sessions are shared by all threads, and each thread builds the CA store once
// for all its connections.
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

// Where onDone of a transfer runs.
enum class DeliverOn {
    MainThread,     // posted through MainThreadQueue
    NetworkThread,  // at once on the network thread: keep it short and never block in it
};

class HttpTransfer {
public:
    using Id = std::uint64_t;
    using DoneCallback = std::function<void(TransferResult)>;

    // Used when no thread count is set: a small number, at most 4.
    static int DefaultNetworkThreadCount();

    // Thread-safe. onDone runs exactly once, unless the transfer is cancelled
    // first: on the MAIN thread by default, or on the network thread.
    static Id Start(TransferRequest request, DoneCallback onDone, DeliverOn deliverOn = DeliverOn::MainThread);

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

    // How many network threads share the transfers started from now on (1 to 16;
    // 0 restores the default). Threads are made when first needed and live for
    // the process.
    static void SetNetworkThreadCount(int count);
    static int NetworkThreadCount();

    // Transfers started and not yet finished or cancelled (for tests and leak checks).
    static std::size_t ActiveCount();

    // Transfers of this process that failed because the server's certificate
    // could not be verified (verification itself is never turned off).
    static std::size_t UnverifiedPeerCount();
};

}  // namespace Platform::Net
