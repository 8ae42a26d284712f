#pragma once
// StringExtension: stateless text helpers shared by the configuration reader,
// the version check, the update window and the downloaded game code.
//
// Texts are UTF-8. An argument that may be absent is an OptionalText
// (std::nullopt is absent; a std::string or literal converts implicitly).
// Numbers are read and written in the device's number format: its decimal
// separator (Platform::App::Application::decimalSeparator()); the overloads
// taking a separator exist for callers that know it already. No group
// separator is ever accepted.
//
// Errors (FoundationErrors.h), raised to the caller, never logged:
//   RemoveStr, GetIntByHexStr, SplitToArray (non-null text): ArgumentError for an absent argument
//   GetIntByHexStr: OutOfRangeError (shorter than 2), FormatError (no digits, a non-hex
//                   character), OverflowError (more than eight significant digits)
//   ToFloatWithLanguage: ArgumentError (absent), FormatError (does not read even with ","
//                   for "."), OverflowError (beyond a 32-bit float)
// IsNull, CompareVersion, GetHash and FormatBytes raise nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StringExtension {
public:
    using OptionalText = std::optional<std::string_view>;

    StringExtension() = delete;

    // Absent, empty, or exactly "null" (case-sensitive).
    static bool IsNull(OptionalText source);

    // Splits at every byte of `flag` (each one a separator by itself), empty
    // pieces kept; an empty flag splits at white space. Absent when IsNull(str).
    static std::optional<std::vector<std::string>> SplitToArray(OptionalText str, OptionalText flag);

    // Removes the first occurrence of `flag`; with removeAllFlag, repeats from the
    // start until none is left (also those formed by joining the two sides).
    static std::string RemoveStr(OptionalText source, OptionalText flag, bool removeAllFlag);

    // Skips the first two characters (the "0x" prefix, not examined) and reads
    // the rest as hexadecimal into 32 bits, keeping the bit pattern.
    static std::int32_t GetIntByHexStr(OptionalText hex);

    // Reads a 32-bit float in the device's number format; a text that fails by
    // its form is read again with every "." replaced by ",".
    static float ToFloatWithLanguage(OptionalText source);
    static float ToFloatWithLanguage(OptionalText source, char decimalSeparator);

    // -1, 0 or 1 comparing dot-separated numeric segments (missing or unreadable ones count as 0).
    static std::int32_t CompareVersion(OptionalText version1, OptionalText version2);

    // Absolute value of the byte hash of the UTF-8 text; 0 for absent, empty or white space.
    static std::int64_t GetHash(OptionalText value);

    // "1.50KB": two decimals in the device's format, units B, KB, MB, GB, TB (1024 apart).
    static std::string FormatBytes(std::int64_t bytes);
    static std::string FormatBytes(std::int64_t bytes, char decimalSeparator);

private:
    static std::int32_t ParseSegment(OptionalText segment);
    static std::int32_t GetBytesHashCode(std::optional<std::span<const std::uint8_t>> bytes);
};
