#pragma once
// Characters of a UTF-8 text, for the helpers that cut a text a fixed number of
// characters in (a quote off each end, a two-character prefix) or at a byte
// budget (a log line): cutting bytes would split a multi-byte character and
// leave broken UTF-8 behind. A byte that does not start a complete sequence
// counts as one character by itself.

#include <cstddef>
#include <string_view>
#include <vector>

namespace Utf8Characters {

// Byte length of the character that starts at `pos` (pos < text.size()).
std::size_t LengthAt(std::string_view text, std::size_t pos);

// The characters of `text` in order, each as its bytes.
std::vector<std::string_view> Split(std::string_view text);

std::size_t Count(std::string_view text);

// Bytes of the longest run of whole characters at the start of `text` that fits
// in maxBytes.
std::size_t PrefixLength(std::string_view text, std::size_t maxBytes);

}  // namespace Utf8Characters
