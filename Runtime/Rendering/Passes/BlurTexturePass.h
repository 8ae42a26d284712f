#pragma once
// Renders a blurred, reduced copy of the camera colour into "_BlurTexture"
// and publishes it to all shaders. Each iteration is two blits through the
// separable glass blur, at 0.45 and then 0.95 times the sampling offset.

#include <memory>

#include <glm/vec4.hpp>

#include "Platform/Render/Material.h"
#include "Platform/Render/RenderTarget.h"
#include "Runtime/Rendering/Passes/RenderBasePass.h"
#include "Runtime/_Common/ZentConst.h"

namespace ZentFrame::Rendering::RenderPass {

class BlurTexturePass : public RenderBasePass {
public:
    BlurTexturePass();

    // Stores the settings and works out the sampling offset from the screen's aspect.
    void Setup(Common::ZentConst::ResolutionScale scale, int iteration, float strength);

    const glm::vec4& Offset() const { return _offset; }
    int Iteration() const { return _iteration; }
    const std::shared_ptr<Platform::Render::RenderTarget>& BlurTarget() const { return _blurTarget; }
    const std::shared_ptr<Platform::Render::RenderTarget>& TempTarget() const { return _tempTarget; }
    // The Gaussian material; its "_Params" carry the strength, no blit draws with it.
    const std::shared_ptr<Platform::Render::Material>& GaussianMaterial() const { return _material; }

protected:
    void DoCameraSetup(const Platform::Render::RenderingData& renderingData) override;
    void DoExecute(Platform::Render::RenderContext& context,
                   Platform::Render::RenderingData& renderingData) override;
    void DoDispose() override;

private:
    Common::ZentConst::ResolutionScale _resolutionScale = Common::ZentConst::ResolutionScale::Quarter;
    int _iteration = 1;
    float _strength = 1.0f;
    std::shared_ptr<Platform::Render::RenderTarget> _blurTarget;
    std::shared_ptr<Platform::Render::RenderTarget> _tempTarget;
    std::shared_ptr<Platform::Render::Material> _material;
    glm::vec4 _offset{0.0f};
    float _radius = 1.0f;
    std::shared_ptr<Platform::Render::Material> _material_alt;
};

}  // namespace ZentFrame::Rendering::RenderPass
