#pragma once
// TextureSampler: a texture's sampling state (size, filter, pixel storage)
// read once, for the loops that sample one texture many times in a blit.
// Sample4 gives exactly what Texture::Sample4 gives; the common case
// (bilinear, inside the texture) reads no field of the texture. No texture
// samples as zero. The texture must outlive the sampler and keep its size.

#include <glm/vec2.hpp>

#include "Platform/Render/Float4.h"
#include "Platform/Render/Texture.h"

namespace Platform::Render {

class TextureSampler {
public:
    explicit TextureSampler(const Texture* texture)
        : texture_(texture),
          pixels_(texture ? texture->Pixels().data() : nullptr),
          width_(texture ? texture->width() : 0),
          bilinear_(texture && texture->filterMode != FilterMode::Point),
          widthF_(static_cast<float>(width_)),
          heightF_(texture ? static_cast<float>(texture->height()) : 0.0f),
          lastX_(texture ? static_cast<float>(width_ - 1) : 0.0f),
          lastY_(texture ? static_cast<float>(texture->height() - 1) : 0.0f) {}

    bool HasTexture() const { return texture_ != nullptr; }

    Float4 Sample4(glm::vec2 uv) const {
        const float sx = uv.x * widthF_ - 0.5f;
        const float sy = uv.y * heightF_ - 0.5f;
        if (bilinear_ && sx >= 0.0f && sy >= 0.0f && sx < lastX_ && sy < lastY_) {
            return Texture::Bilinear(pixels_, width_, sx, sy);
        }
        return texture_ ? texture_->Sample4(uv) : Splat(0.0f);
    }

private:
    const Texture* texture_;
    const glm::vec4* pixels_;
    int width_;
    bool bilinear_;
    float widthF_;
    float heightF_;
    float lastX_;
    float lastY_;
};

}  // namespace Platform::Render
