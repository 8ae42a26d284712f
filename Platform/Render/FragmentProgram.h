#pragma once
// FragmentProgram: what shades the pixels of one blit or one mesh draw. A
// shader pass makes it once per blit or draw from that draw's inputs (the
// material's values as recorded, the global textures, a blit's source), so
// the per-pixel code reads no value table.
//
// A pass's shading is written as a kernel: a type constructed from the
// ShaderInputs (which outlive the program), keeping whatever it reads there,
// whose call operator gives the colour of one fragment:
//
//   struct Tint {
//       explicit Tint(const ShaderInputs& in) : color(in.Vector(kColor)) {}
//       glm::vec4 operator()(const FragmentInput&) const { return color; }
//       glm::vec4 color;
//   };
//   ShaderPass{"Tint", {}, PrepareKernel<Tint>};

#include <memory>

#include "Platform/Render/BlendMode.h"
#include "Platform/Render/ShaderInputs.h"
#include "Platform/Render/Texture.h"

namespace Platform::Render {

class FragmentProgram {
public:
    virtual ~FragmentProgram() = default;
    // The colour of one fragment (a mesh's pixel).
    virtual glm::vec4 Shade(const FragmentInput& fragment) const = 0;
    // Row y of a full-screen blit: each pixel of `destination` shaded at its centre (uv and
    // screen uv alike) and written over the pixel there by `blend`.
    virtual void BlitRow(int y, Texture& destination, BlendMode blend) const = 0;
};

using PrepareFunction = std::unique_ptr<const FragmentProgram> (*)(const ShaderInputs& inputs);

template <class Kernel>
class KernelProgram final : public FragmentProgram {
public:
    explicit KernelProgram(const ShaderInputs& inputs) : kernel_(inputs) {}

    glm::vec4 Shade(const FragmentInput& fragment) const override { return kernel_(fragment); }

    void BlitRow(int y, Texture& destination, BlendMode blend) const override {
        const int width = destination.width();
        const float invW = 1.0f / static_cast<float>(width);
        const float invH = 1.0f / static_cast<float>(destination.height());
        FragmentInput fragment;
        fragment.uv.y = (static_cast<float>(y) + 0.5f) * invH;
        fragment.screenUv.y = fragment.uv.y;
        for (int x = 0; x < width; ++x) {
            fragment.uv.x = (static_cast<float>(x) + 0.5f) * invW;
            fragment.screenUv.x = fragment.uv.x;
            const glm::vec4 color = kernel_(fragment);
            if (blend == BlendMode::Opaque) {
                destination.StreamPixel(x, y, color);  // the pixel is not read: no need to fetch it
            } else {
                destination.SetPixel(x, y, BlendPixel(blend, color, destination.GetPixel(x, y)));
            }
        }
        StreamFence();
    }

private:
    Kernel kernel_;
};

// A shader pass's prepare function for `Kernel`.
template <class Kernel>
std::unique_ptr<const FragmentProgram> PrepareKernel(const ShaderInputs& inputs) {
    return std::make_unique<KernelProgram<Kernel>>(inputs);
}

}  // namespace Platform::Render
