#include "Platform/Packages/Detail/RemoteTextFetch.h"

namespace Platform::Packages::Detail {

RemoteTextFetch::RemoteTextFetch(std::vector<std::string> urls, std::chrono::milliseconds timeout,
                                 std::int64_t maxBytes, Done done)
    : urls_(std::move(urls)), timeout_(timeout), maxBytes_(maxBytes), done_(std::move(done)) {
    StartAttempt();
}

RemoteTextFetch::~RemoteTextFetch() {
    if (transfer_) Net::HttpTransfer::Cancel(*transfer_);
}

std::string RemoteTextFetch::DescribeFailure(const std::string& url, const Net::TransferResult& result) {
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on some chains of operator+.
    std::string text = "GET ";
    text.append(url).append(": ");
    if (result.status >= 300) return text.append("HTTP ").append(std::to_string(result.status));
    if (result.status != 0) text.append("HTTP ").append(std::to_string(result.status)).append(" ");
    text.append("(").append(Net::TransferResultKindName(result.kind)).append(")");
    if (!result.error.empty()) text.append(" ").append(result.error);
    return text;
}

void RemoteTextFetch::StartAttempt() {
    Net::TransferRequest request;
    request.url = urls_[attempt_];
    request.timeout = timeout_;
    request.maxBodyBytes = maxBytes_;
    // onDone runs on the main thread, and never once this fetch cancelled it.
    transfer_ = Net::HttpTransfer::Start(std::move(request),
                                         [this](Net::TransferResult result) { OnTransferDone(std::move(result)); });
}

void RemoteTextFetch::OnTransferDone(Net::TransferResult result) {
    transfer_.reset();
    const bool ok = result.kind == Net::TransferResultKind::Success && result.status >= 200 && result.status < 300;
    if (!ok) {
        if (!errors_.empty()) errors_ += "; ";
        errors_ += DescribeFailure(urls_[attempt_], result);
        if (++attempt_ < urls_.size()) {
            StartAttempt();
            return;
        }
    }
    // done_ may destroy this fetch: touch no member after calling it.
    auto done = std::move(done_);
    if (ok) {
        done(std::move(result.body), {});
    } else {
        done(std::nullopt, std::move(errors_));
    }
}

}  // namespace Platform::Packages::Detail
