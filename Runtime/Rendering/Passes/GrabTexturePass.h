#pragma once
// Copies the camera colour at a reduced size into "_GrabTexture" (point
// filtered, clamped) and publishes it to all shaders under that name. The
// target is kept between frames and reallocated only when the camera's
// description or the scale changes.

#include <memory>

#include "Platform/Render/RenderTarget.h"
#include "Runtime/Rendering/Passes/RenderBasePass.h"
#include "Runtime/_Common/ZentConst.h"

namespace ZentFrame::Rendering::RenderPass {

class GrabTexturePass : public RenderBasePass {
public:
    GrabTexturePass() : RenderBasePass("GrabTexturePass") {}

    void Setup(Common::ZentConst::ResolutionScale scale) { _resolutionScale = scale; }

    const std::shared_ptr<Platform::Render::RenderTarget>& GrabTarget() const { return _grabRT; }

protected:
    void DoCameraSetup(const Platform::Render::RenderingData& renderingData) override;
    void DoExecute(Platform::Render::RenderContext& context,
                   Platform::Render::RenderingData& renderingData) override;
    void DoDispose() override;

private:
    Common::ZentConst::ResolutionScale _resolutionScale = Common::ZentConst::ResolutionScale::Half;
    std::shared_ptr<Platform::Render::RenderTarget> _grabRT;
};

}  // namespace ZentFrame::Rendering::RenderPass
