#pragma once
// What may go into a request line and its headers: the checks that keep a
// name or value from breaking out of its place in the request.

#include <string_view>

namespace Platform::Net {

// An HTTP token (RFC 9110): method and header names.
bool IsHttpToken(std::string_view text);

// A header value holds no line break and no NUL.
bool IsSafeHeaderValue(std::string_view value);

// ASCII comparison ignoring letter case, as header names, media types and URL
// schemes are compared.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace Platform::Net
