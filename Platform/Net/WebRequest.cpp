/*
 * Drives one HTTP request over HttpTransfer and keeps its outcome for reading. The setters fill a
 * TransferRequest inside a shared State; SendWebRequest hands a copy of it to HttpTransfer, and
 * the completion callback stores the response in State before completing the operation that
 * callers await. The callback holds State only weakly, so once the WebRequest is destroyed it has
 * nothing left to do. State has no lock: setters, completion and Dispose all run on the main
 * thread.
 */
#include "Platform/Net/WebRequest.h"

#include <chrono>
#include <stdexcept>

#include "Platform/Net/HeaderSyntax.h"
#include "Platform/Net/HttpTransfer.h"

namespace Platform::Net {

const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

namespace {

// InProgress is never returned, so IsDone turns true as soon as a completion stores this value,
// whatever the kind.
WebRequestResult ResultOf(TransferResultKind kind) {
    switch (kind) {
        case TransferResultKind::Success: return WebRequestResult::Success;
        case TransferResultKind::ConnectionError: return WebRequestResult::ConnectionError;
        case TransferResultKind::ProtocolError: return WebRequestResult::ProtocolError;
        case TransferResultKind::DataProcessingError: return WebRequestResult::DataProcessingError;
    }
    return WebRequestResult::ConnectionError;
}

}  // namespace

struct WebRequest::State {
    TransferRequest request;
    int timeoutSeconds = 0;
    std::optional<HttpTransfer::Id> transfer;
    // Also the mark that the request was sent: it is never cleared, so the setters stay closed
    // after completion.
    std::shared_ptr<WebRequestOperation> operation;
    bool disposed = false;

    WebRequestResult result = WebRequestResult::InProgress;
    TransferResult response;
};

WebRequest::WebRequest(std::string method, std::string url) : state_(std::make_shared<State>()) {
    state_->request.method = std::move(method);
    state_->request.url = std::move(url);
}

WebRequest::~WebRequest() { Dispose(); }

const std::string& WebRequest::Method() const { return state_->request.method; }
const std::string& WebRequest::Url() const { return state_->request.url; }

void WebRequest::RequireNotSent(const char* what) const {
    if (state_->operation || state_->disposed)
        throw std::logic_error(std::string("WebRequest: ") + what + " after the request was sent or disposed");
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    RequireNotSent("SetRequestHeader");
    if (!IsHttpToken(name)) throw std::invalid_argument("WebRequest: invalid header name \"" + name + "\"");
    if (!IsSafeHeaderValue(value))
        throw std::invalid_argument("WebRequest: header \"" + name + "\" has a line break in its value");
    // Appended, not replaced: setting one name twice sends two headers. Both checks come first, so
    // a refused header leaves the list as it was.
    state_->request.headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetUploadBody(std::string bytes) {
    RequireNotSent("SetUploadBody");
    state_->request.body = std::move(bytes);
}

void WebRequest::SetTimeout(int seconds) {
    RequireNotSent("SetTimeout");
    state_->timeoutSeconds = seconds > 0 ? seconds : 0;
}

int WebRequest::Timeout() const { return state_->timeoutSeconds; }

void WebRequest::SetMaxResponseBytes(std::int64_t bytes) {
    RequireNotSent("SetMaxResponseBytes");
    state_->request.maxBodyBytes = bytes > 0 ? std::optional<std::int64_t>(bytes) : std::nullopt;
}

std::shared_ptr<WebRequestOperation> WebRequest::SendWebRequest() {
    RequireNotSent("SendWebRequest");
    auto& state = *state_;
    state.operation = WebRequestOperation::Create();
    state.operation->MarkRunning();
    // A copy goes out, so Method and Url still answer after sending. The time-out joins it here:
    // 30 seconds becomes 30000 ms, and 0 stays 0, which means none.
    TransferRequest request = state.request;
    request.timeout = std::chrono::seconds(state.timeoutSeconds);

    std::weak_ptr<State> weak = state_;
    // The callback is posted to the main thread, where this code runs too, so state.transfer is
    // assigned before the callback can reset it.
    state.transfer = HttpTransfer::Start(std::move(request), [weak](TransferResult response) {
        auto state = weak.lock();
        if (!state || state->disposed) return;
        // Everything is stored before the operation completes, because its waiters may read
        // Result, Text or Error at once. The kind has to be read before response is moved from.
        state->transfer.reset();
        state->result = ResultOf(response.kind);
        state->response = std::move(response);
        auto operation = state->operation;  // stays alive while its waiters run
        if (state->result == WebRequestResult::Success) operation->Succeed();
        else operation->Fail(state->response.error);
    });
    return state.operation;
}

// Stays false for a request disposed in flight, since no completion stores a result for it.
bool WebRequest::IsDone() const { return state_->result != WebRequestResult::InProgress; }
WebRequestResult WebRequest::Result() const { return state_->result; }
const char* WebRequest::ResultName() const { return WebRequestResultName(state_->result); }
long WebRequest::ResponseCode() const { return state_->response.status; }
const std::string& WebRequest::Error() const { return state_->response.error; }
const std::string& WebRequest::Text() const { return state_->response.body; }

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    return state_->response.Header(name);
}

const std::vector<std::pair<std::string, std::string>>& WebRequest::GetResponseHeaders() const {
    return state_->response.headers;
}

void WebRequest::Dispose() {
    if (!state_ || state_->disposed) return;
    // Marked first, so a completion that still comes finds the request disposed and leaves it
    // alone. A response already taken in stays readable.
    state_->disposed = true;
    if (state_->transfer) {
        HttpTransfer::Cancel(*state_->transfer);
        state_->transfer.reset();
    }
}

bool WebRequest::IsDisposed() const { return state_->disposed; }

}  // namespace Platform::Net
