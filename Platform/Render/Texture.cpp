/*
 * Holds an image as one glm::vec4 per texel and samples it with filtering. Fill and SetPixels
 * write row by row, shared among threads when given a pool, and round ARGB32 colours as they are
 * stored, so reads need no conversion. SampleSlow turns a uv into bounded texel positions and
 * leaves Texel to apply the wrap mode to each neighbour. The constructors and destructor keep
 * liveCount_ in step with the textures that exist.
 */
#include "Platform/Render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform::Render {

Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : width_(width), height_(height), format_(format), name_(std::move(name)) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("texture size must be at least 1x1, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    // The cast makes the product std::size_t rather than int. Counting comes last because a
    // constructor that throws gets no destructor call to undo it.
    pixels_.assign(static_cast<std::size_t>(width) * height, glm::vec4(0.0f));
    ++liveCount_;
}

Texture::~Texture() { --liveCount_; }

Texture::Texture(const Texture& other)
    : filterMode(other.filterMode), wrapMode(other.wrapMode), anisoLevel(other.anisoLevel),
      mipMapBias(other.mipMapBias), mipCount(other.mipCount), width_(other.width_), height_(other.height_),
      format_(other.format_), name_(other.name_), pixels_(other.pixels_) {
    ++liveCount_;
}

// liveCount_ stays as it is, since both objects already exist and are counted.
Texture& Texture::operator=(const Texture& other) {
    if (this != &other) {
        filterMode = other.filterMode;
        wrapMode = other.wrapMode;
        anisoLevel = other.anisoLevel;
        mipMapBias = other.mipMapBias;
        mipCount = other.mipCount;
        width_ = other.width_;
        height_ = other.height_;
        format_ = other.format_;
        name_ = other.name_;
        pixels_ = other.pixels_;
    }
    return *this;
}

void Texture::Fill(glm::vec4 color, RowWorkers* workers) {
    const glm::vec4 stored = Quantise(color);
    ForEachRow(workers, width_, height_, [&](int y) {
        glm::vec4* row = &pixels_[Index(0, y)];
        for (int x = 0; x < width_; ++x) StreamStore(row + x, stored);
        // Fences inside the row, because the thread that made these stores may be a helper and
        // must order them itself before the row counts as done.
        StreamFence();
    });
}

void Texture::SetPixels(std::span<const glm::vec4> pixels, RowWorkers* workers) {
    // Compares only the total: 8x2 pixels would pass for a 4x4 texture, so the caller must supply
    // rows of this width.
    if (pixels.size() != pixels_.size()) throw std::invalid_argument("SetPixels: pixel count does not match the size");
    const bool quantise = format_ == TextureFormat::ARGB32;
    ForEachRow(workers, width_, height_, [&](int y) {
        const std::size_t begin = Index(0, y);
        const std::size_t end = begin + static_cast<std::size_t>(width_);
        for (std::size_t i = begin; i < end; ++i) StreamStore(&pixels_[i], quantise ? QuantiseTo8Bit(pixels[i]) : pixels[i]);
        StreamFence();
    });
}

namespace {
// std::floor without the library call: the sampler's hottest line.
int FloorToInt(float value) {
    // Truncation goes towards zero, so negative fractions need one less: -0.25 truncates to 0 and
    // gives -1, while -2.0 stays -2.
    const int truncated = static_cast<int>(value);
    return value < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

int Wrap(int i, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(i, 0, size - 1);
    // The remainder takes the sign of i: with size 4, -1 gives -1 and becomes 3, while 5 gives 1.
    int wrapped = i % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

// Keeps a coordinate where int conversion is defined; not-a-number goes to the low end.
float Bounded(float value) {
    constexpr float kLimit = 1.0e7f;
    // Written as a negated comparison because every comparison with not-a-number is false, which
    // sends it into this branch.
    if (!(value > -kLimit)) return -kLimit;
    return value < kLimit ? value : kLimit;
}
}  // namespace

glm::vec4 Texture::Texel(int x, int y) const {
    return pixels_[Index(Wrap(x, width_, wrapMode), Wrap(y, height_, wrapMode))];
}

glm::vec4 Texture::SampleSlow(glm::vec2 uv) const {
    const float fx = Bounded(uv.x * static_cast<float>(width_));
    const float fy = Bounded(uv.y * static_cast<float>(height_));
    if (filterMode == FilterMode::Point) return Texel(FloorToInt(fx), FloorToInt(fy));
    // Texel centres sit at half-integers.
    const float sx = fx - 0.5f;
    const float sy = fy - 0.5f;
    // With width 4, uv.x = 0.5 gives fx = 2 and sx = 1.5, an even mix of texels 1 and 2. At uv.x =
    // 0, x0 is -1 and Texel wraps or clamps it.
    const int x0 = FloorToInt(sx);
    const int y0 = FloorToInt(sy);
    const float tx = sx - static_cast<float>(x0);
    const float ty = sy - static_cast<float>(y0);
    const glm::vec4 bottom = Texel(x0, y0) + (Texel(x0 + 1, y0) - Texel(x0, y0)) * tx;
    const glm::vec4 top = Texel(x0, y0 + 1) + (Texel(x0 + 1, y0 + 1) - Texel(x0, y0 + 1)) * tx;
    return bottom + (top - bottom) * ty;
}

}  // namespace Platform::Render
