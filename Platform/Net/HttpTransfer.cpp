// The public transfer operations: each goes to the process's network pool
// (Detail/NetworkPool.h), which holds the network threads and what they share.
// After the pool's teardown at exit, everything here is a quiet no-op.

#include "Platform/Net/HttpTransfer.h"

#include <algorithm>
#include <thread>

#include "Platform/Net/Detail/CurlTransfer.h"
#include "Platform/Net/Detail/NetworkPool.h"
#include "Platform/Net/HeaderSyntax.h"

namespace Platform::Net {

using Detail::NetworkPool;

const char* TransferResultKindName(TransferResultKind kind) {
    switch (kind) {
        case TransferResultKind::Success: return "Success";
        case TransferResultKind::ConnectionError: return "ConnectionError";
        case TransferResultKind::ProtocolError: return "ProtocolError";
        case TransferResultKind::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

std::optional<std::string> TransferResult::Header(std::string_view name) const {
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (EqualsIgnoreCase(it->first, name)) return it->second;
    }
    return std::nullopt;
}

int HttpTransfer::DefaultNetworkThreadCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores / 2), 1, 4);
}

HttpTransfer::Id HttpTransfer::Start(TransferRequest request, DoneCallback onDone, DeliverOn deliverOn) {
    if (NetworkPool::HasStopped()) return 0;
    return NetworkPool::Instance().Start(std::move(request), std::move(onDone), deliverOn);
}

void HttpTransfer::Cancel(Id id) {
    if (!NetworkPool::HasStopped()) NetworkPool::Instance().Cancel(id);
}

void HttpTransfer::SetCaBundle(std::optional<std::string> pemPath) {
    if (!NetworkPool::HasStopped()) NetworkPool::Instance().SetCaBundle(std::move(pemPath));
}

void HttpTransfer::SetNetworkThreadCount(int count) {
    if (!NetworkPool::HasStopped()) NetworkPool::Instance().SetThreadCount(count);
}

int HttpTransfer::NetworkThreadCount() { return NetworkPool::HasStopped() ? 0 : NetworkPool::Instance().ThreadCount(); }

std::size_t HttpTransfer::ActiveCount() { return NetworkPool::HasStopped() ? 0 : NetworkPool::Instance().ActiveCount(); }

std::size_t HttpTransfer::UnverifiedPeerCount() { return Detail::UnverifiedPeerTransfers(); }

}  // namespace Platform::Net
