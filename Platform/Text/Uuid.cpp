/*
 * Fills 16 bytes from OpenSSL's generator, overwrites the version and variant bits, and encodes
 * the result as hexadecimal text. A generator failure throws, so no identifier is ever built from
 * the zeroed buffer.
 */
#include "Platform/Text/Uuid.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <string_view>

#include "Platform/Packages/HexText.h"

namespace Platform::Text {

std::string Uuid::NewCompact() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    // Only the high four bits change, so 0xFF becomes 0x4F.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Packages::HexText::Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Platform::Text
