#pragma once
// Reading numbers, flags and white space out of configuration and version
// texts, the way the foundation's readers need them. Nothing here looks at the
// C locale: the decimal separator is always passed in, numbers are checked
// against their grammar and then read with std::from_chars.
//
//   Integer grammar:  [ws] [+|-] digits [ws]
//   Float grammar:    [ws] [+|-] (digits [sep digits] | sep digits) [(e|E) [+|-] digits] [ws]
//                     (a trailing separator as in "5." is allowed)
//   Flag:             "true" or "false" in any letter case, white space or NUL around it
// where ws is U+0009..U+000D or U+0020. No group separator is ever accepted.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace NumberText {

// Byte length of the Unicode white-space character that starts at `pos` (UTF-8), or 0.
std::size_t WhiteSpaceLengthAt(std::string_view text, std::size_t pos);
// True when the text is empty or holds Unicode white space only.
bool IsAllWhiteSpace(std::string_view text);

// Throw FormatError for a text outside the grammar, OverflowError for a value
// beyond the type.
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
bool ParseFlag(std::string_view text);

enum class FloatReadStatus { Ok, BadForm, OutOfRange };

struct FloatRead {
    FloatReadStatus status = FloatReadStatus::BadForm;
    float value = 0.0f;
};

// Reads a 32-bit float with `decimalSeparator` as the only separator. A value
// too small for a float reads as zero (with its sign); one too large is OutOfRange.
FloatRead ReadFloat(std::string_view text, char decimalSeparator);

}  // namespace NumberText
