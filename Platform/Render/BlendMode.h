#pragma once
// How a pass's colour combines with the pixel already in its target.

#include <glm/vec4.hpp>

namespace Platform::Render {

enum class BlendMode {
    Opaque,      // the fragment replaces the pixel
    AlphaBlend,  // src * a + dst * (1 - a)
    Additive,    // src + dst
};

// Writes `color` over `pixel` by `mode`.
inline glm::vec4 BlendPixel(BlendMode mode, glm::vec4 color, glm::vec4 pixel) {
    switch (mode) {
        case BlendMode::Opaque: return color;
        case BlendMode::AlphaBlend: return color * color.a + pixel * (1.0f - color.a);
        case BlendMode::Additive: return color + pixel;
    }
    return color;
}

}  // namespace Platform::Render
