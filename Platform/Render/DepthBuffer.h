/*
 * Keeps the depths in one row-major array, which Resize and Clear both reset.
 */
#pragma once
// Per-pixel depth of the camera's target: 0 near, 1 far (cleared to 1).

#include <cstddef>
#include <vector>

namespace Platform::Render {

class DepthBuffer {
public:
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        depth_.assign(static_cast<std::size_t>(width) * height, 1.0f);
    }
    void Clear() { depth_.assign(depth_.size(), 1.0f); }
    int width() const { return width_; }
    int height() const { return height_; }
    // No bounds check: x and y must lie inside the size. At width 640, pixel (3, 2) is element 2 *
    // 640 + 3 = 1283.
    float& At(int x, int y) { return depth_[static_cast<std::size_t>(y) * width_ + x]; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<float> depth_;
};

}  // namespace Platform::Render
