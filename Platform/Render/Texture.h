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
    void Fill(glm::vec4 color);
    // Row by row from the bottom row up.
    std::span<const glm::vec4> Pixels() const { return pixels_; }
    // Replaces every pixel (quantised); the span must hold width*height values.
    void SetPixels(std::span<const glm::vec4> pixels);

    // Filtered read at texture coordinates, with the texture's wrap mode.
    glm::vec4 Sample(glm::vec2 uv) const;
    // What the format stores for `color`.
    glm::vec4 Quantise(glm::vec4 color) const {
        return format_ == TextureFormat::ARGB32 ? QuantiseTo8Bit(color) : color;
    }

    static long LiveCount() { return liveCount_.load(); }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    glm::vec4 Texel(int x, int y) const;
    static glm::vec4 QuantiseTo8Bit(glm::vec4 color);

    int width_;
    int height_;
    TextureFormat format_;
    std::string name_;
    std::vector<glm::vec4> pixels_;
    inline static std::atomic<long> liveCount_{0};
};

}  // namespace Platform::Render
