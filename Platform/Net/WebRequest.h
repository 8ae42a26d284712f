#pragma once
// One HTTP request in the engine's style: set it up, send it once, await the
// returned operation, then read the outcome. The body is uploaded raw and the
// response kept in memory.
//
// Main thread only. Dispose() (also the destructor) cancels a request in
// flight: its operation then never completes, nothing of it runs afterwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Net/WebRequestOperation.h"
#include "Platform/Net/WebRequestResult.h"

namespace Platform::Net {

class WebRequest {
public:
    WebRequest(std::string method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Method() const;
    const std::string& Url() const;

    // Request headers are sent in the order they were set. A name that is not
    // an HTTP token or a value holding a line break throws std::invalid_argument;
    // any setter after SendWebRequest throws std::logic_error.
    void SetRequestHeader(std::string name, std::string value);
    void SetUploadBody(std::string bytes);
    // Whole-request time-out; 0 or less means none. Running out of time is a
    // ConnectionError whose text says so.
    void SetTimeout(int seconds);
    int Timeout() const;
    // The largest response body kept; a longer one fails the request as a
    // DataProcessingError saying so. 0 or less means no bound.
    void SetMaxResponseBytes(std::int64_t bytes);

    // Sends the request; allowed once (again, or after Dispose, throws std::logic_error).
    std::shared_ptr<WebRequestOperation> SendWebRequest();

    bool IsDone() const;
    WebRequestResult Result() const;
    const char* ResultName() const;
    long ResponseCode() const;  // 0 when no response arrived
    const std::string& Error() const;
    const std::string& Text() const;
    // Case-insensitive; when a header repeats, the last one wins.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& GetResponseHeaders() const;

    // Cancels a request in flight and releases it; harmless when repeated.
    void Dispose();
    bool IsDisposed() const;

private:
    struct State;
    void RequireNotSent(const char* what) const;

    std::shared_ptr<State> state_;
};

}  // namespace Platform::Net
