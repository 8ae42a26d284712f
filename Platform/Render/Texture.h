#pragma once
// Texture: an RGBA image on the CPU. Storage is float per channel; an 8-bit
// format quantises on write, so what a reader sees is what the format holds.
// Pixel (0, 0) is the bottom-left corner and texture coordinates start there:
// uv (0, 0) is the bottom-left corner of that pixel, (1, 1) the top-right of
// the last one. Sampling follows the texture's filter and wrap modes.
//
// Textures are plain values shared by shared_ptr (materials, render targets
// and commands hold them); LiveCount() tells how many exist in the process.

#include <atomic>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Platform/Render/Float4.h"
#include "Platform/Render/RowWorkers.h"
#include "Platform/Render/TextureFormat.h"

namespace Platform::Render {

class Texture {
public:
    // Throws std::invalid_argument unless both sizes are at least 1.
    Texture(int width, int height, TextureFormat format = TextureFormat::ARGB32, std::string name = {});
    ~Texture();
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    int anisoLevel = 1;
    float mipMapBias = 0.0f;
    int mipCount = 1;

    glm::vec4 GetPixel(int x, int y) const { return pixels_[Index(x, y)]; }
    void SetPixel(int x, int y, glm::vec4 color) { pixels_[Index(x, y)] = Quantise(color); }
    // SetPixel for a writer of whole rows that ends each row with StreamFence (Float4.h).
    void StreamPixel(int x, int y, glm::vec4 color) { StreamStore(&pixels_[Index(x, y)], Quantise(color)); }
    // Both split large images by rows across `workers` when given.
    void Fill(glm::vec4 color, RowWorkers* workers = nullptr);
    // Row by row from the bottom row up.
    std::span<const glm::vec4> Pixels() const { return pixels_; }
    // Replaces every pixel (quantised); the span must hold width*height values.
    void SetPixels(std::span<const glm::vec4> pixels, RowWorkers* workers = nullptr);

    // Filtered read at texture coordinates, with the texture's wrap mode.
    glm::vec4 Sample(glm::vec2 uv) const { return ToVec4(Sample4(uv)); }
    // The same read in SIMD lanes. Inline: effects call it several times per pixel; the
    // common case (bilinear, inside) is kept short.
    Float4 Sample4(glm::vec2 uv) const {
        const float sx = uv.x * static_cast<float>(width_) - 0.5f;
        const float sy = uv.y * static_cast<float>(height_) - 0.5f;
        if (filterMode != FilterMode::Point && sx >= 0.0f && sy >= 0.0f &&
            sx < static_cast<float>(width_ - 1) && sy < static_cast<float>(height_ - 1)) {
            return Bilinear(pixels_.data(), width_, sx, sy);
        }
        return ToFloat4(SampleSlow(uv));
    }
    // The bilinear mix of the four texels around (sx, sy) in texel units (texel centres at
    // whole numbers) of an image `width` texels wide; sx and sy non-negative, and the texels
    // right of and above them inside the image.
    static Float4 Bilinear(const glm::vec4* pixels, int width, float sx, float sy) {
        const int x0 = static_cast<int>(sx);  // non-negative: truncation is floor
        const int y0 = static_cast<int>(sy);
        const Float4 tx = Splat(sx - static_cast<float>(x0));
        const Float4 ty = Splat(sy - static_cast<float>(y0));
        const glm::vec4* row0 = pixels + (static_cast<std::size_t>(y0) * static_cast<std::size_t>(width) + x0);
        const glm::vec4* row1 = row0 + width;
        const Float4 bottomLeft = ToFloat4(row0[0]);
        const Float4 topLeft = ToFloat4(row1[0]);
        const Float4 bottom = bottomLeft + (ToFloat4(row0[1]) - bottomLeft) * tx;
        const Float4 top = topLeft + (ToFloat4(row1[1]) - topLeft) * tx;
        return bottom + (top - bottom) * ty;
    }
    // What the format stores for `color`.
    glm::vec4 Quantise(glm::vec4 color) const {
        return format_ == TextureFormat::ARGB32 ? QuantiseTo8Bit(color) : color;
    }

    static long LiveCount() { return liveCount_.load(); }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    glm::vec4 Texel(int x, int y) const;
    // Point filtering, wrapping, edges and coordinates out of range.
    glm::vec4 SampleSlow(glm::vec2 uv) const;
    // Each channel clamped to [0, 1] as std::clamp does (not-a-number passes), then rounded
    // half up to a multiple of 1/255: non-negative after the clamp, so truncating x + 0.5 rounds.
    static glm::vec4 QuantiseTo8Bit(glm::vec4 color) {
        const Float4 value = ToFloat4(color);
        const Float4 zero = Splat(0.0f);
        const Float4 one = Splat(1.0f);
        const Float4 clamped = value < zero ? zero : (one < value ? one : value);
        const Int4 steps = __builtin_convertvector(clamped * Splat(255.0f) + Splat(0.5f), Int4);
        return ToVec4(__builtin_convertvector(steps, Float4) * Splat(1.0f / 255.0f));
    }

    int width_;
    int height_;
    TextureFormat format_;
    std::string name_;
    std::vector<glm::vec4> pixels_;
    inline static std::atomic<long> liveCount_{0};
};

}  // namespace Platform::Render
