#pragma once
// The 32-bit byte hash shared by StringExtension's GetBytesHashCode, the version
// check's request signature and the game service that verifies it. Changing the
// seed or the multiplier breaks every signed request, so they live here only.

#include <cstdint>
#include <span>
#include <string_view>

inline constexpr std::uint32_t kByteHashSeed = 5381u;
inline constexpr std::uint32_t kByteHashMultiplier = 33u;

// hash = hash * multiplier + byte over the bytes in order, wrapping in 32 bits.
inline std::int32_t ByteHash(std::span<const std::uint8_t> bytes) {
    std::uint32_t hash = kByteHashSeed;
    for (std::uint8_t byte : bytes) hash = hash * kByteHashMultiplier + byte;
    return static_cast<std::int32_t>(hash);
}

inline std::int32_t ByteHash(std::string_view text) {
    return ByteHash(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
