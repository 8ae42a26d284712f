/*
 * Steps through UTF-8 text one character at a time: the lead byte announces a length, the bytes
 * after it confirm it, and whatever does not fit falls back to a single byte. Split, Count and
 * PrefixLength advance by LengthAt, which returns at least 1, so their loops also end on malformed
 * text.
 */
#include "Scripts/Base/Tool/Utf8Characters.h"

namespace Utf8Characters {
namespace {

// Length that a lead byte announces (1 for ASCII and for bytes that lead nothing).
std::size_t AnnouncedLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::size_t LengthAt(std::string_view text, std::size_t pos) {
    const std::size_t length = AnnouncedLength(static_cast<unsigned char>(text[pos]));
    // A sequence cut off by the end counts byte by byte: E4 BD announces 3 with 2 left, giving two
    // characters.
    if (pos + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(text[pos + i])) return 1;
    }
    return length;
}

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = LengthAt(text, pos);
        characters.push_back(text.substr(pos, length));
        pos += length;
    }
    return characters;
}

std::size_t Count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += LengthAt(text, pos)) ++count;
    return count;
}

std::size_t PrefixLength(std::string_view text, std::size_t maxBytes) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = LengthAt(text, pos);
        // For "a" and a three-byte character with maxBytes 3, 1 + 3 exceeds 3 and the result is 1.
        if (pos + length > maxBytes) break;
        pos += length;
    }
    return pos;
}

}  // namespace Utf8Characters
