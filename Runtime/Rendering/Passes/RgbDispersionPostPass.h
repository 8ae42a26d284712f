#pragma once
// Full-screen colour dispersion: _Params = (cos a, sin a, strength, 1) and the
// mask "_MaskMap" (none: everywhere), set on the material at each camera set-up.

#include <memory>

#include <glm/vec4.hpp>

#include "Platform/Render/Texture.h"
#include "Runtime/Rendering/Passes/FullScreenEffectPass.h"

namespace ZentFrame::Rendering::RenderPass {

class RgbDispersionPostPass : public FullScreenEffectPass {
public:
    RgbDispersionPostPass();

    void Setup(const glm::vec4& ps, std::shared_ptr<Platform::Render::Texture> maskTex) {
        _params = ps;
        _maskMap = std::move(maskTex);
    }

    glm::vec4 _params{0.0f};
    std::shared_ptr<Platform::Render::Texture> _maskMap;

protected:
    void SetupMaterial() override;
};

}  // namespace ZentFrame::Rendering::RenderPass
