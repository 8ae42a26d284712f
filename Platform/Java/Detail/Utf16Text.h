#pragma once
// Texts cross into Java as UTF-16 (never JNI's modified UTF-8), so characters
// outside the basic plane survive both ways.

#include <string>
#include <string_view>

namespace Platform::Java::Detail {

// Throws JavaError for bytes that are not UTF-8.
std::u16string ToUtf16(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace Platform::Java::Detail
