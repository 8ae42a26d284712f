/*
 * Converts between raw bytes and hex text, two digits per byte with the high four bits first;
 * Decode answers bad input with an empty optional.
 */
#include "Platform/Packages/HexText.h"

#include "Platform/Packages/Detail/TrimmedText.h"

namespace Platform::Packages {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string HexText::Encode(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Unsigned, since a negative char would shift to a negative index into digits; 0xAF gives
    // "af".
    for (unsigned char b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 0x0f]);
    }
    return hex;
}

std::optional<std::string> HexText::Decode(std::string_view text, std::size_t expectedBytes) {
    text = Detail::TrimmedText(text);
    // With the length settled here, the loop can read digit pairs without running past the text.
    if (text.size() != expectedBytes * 2) return std::nullopt;
    std::string bytes(expectedBytes, '\0');
    for (std::size_t i = 0; i < expectedBytes; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<char>((high << 4) | low);
    }
    return bytes;
}

}  // namespace Platform::Packages
