#pragma once
// The awaitable side of a sent WebRequest: completes (succeeded or failed) when
// the response has been taken in; the details are read from the request.

#include <memory>

#include "Platform/Engine/AsyncOperation.h"

namespace Platform::Net {

class WebRequestOperation final : public Engine::AsyncOperation {
private:
    friend class WebRequest;
    static std::shared_ptr<WebRequestOperation> Create() {
        return std::shared_ptr<WebRequestOperation>(new WebRequestOperation());
    }
    WebRequestOperation() = default;
};

}  // namespace Platform::Net
