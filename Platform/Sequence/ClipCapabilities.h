#pragma once
// What a clip asset allows its clips on a track to do (a flag set).

#include <cstdint>

namespace Platform::Sequence {

enum class ClipCapabilities : std::uint32_t {
    None = 0,
    Looping = 1 << 0,
    Extrapolation = 1 << 1,
    ClipIn = 1 << 2,
    SpeedMultiplier = 1 << 3,
    Blending = 1 << 4,  // clips may overlap and ease in and out
};

constexpr ClipCapabilities operator|(ClipCapabilities a, ClipCapabilities b) {
    return static_cast<ClipCapabilities>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr bool HasCapability(ClipCapabilities set, ClipCapabilities flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

}  // namespace Platform::Sequence
