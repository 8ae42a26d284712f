#pragma once
// The outcome kinds of a WebRequest.

namespace Platform::Net {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// The member name, e.g. "ProtocolError".
const char* WebRequestResultName(WebRequestResult result);

}  // namespace Platform::Net
