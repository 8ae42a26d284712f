#pragma once
// "Grab Texture": after transparent objects (by default), copies the camera
// colour at reduced resolution into the global "_GrabTexture".

#include <memory>

#include "Platform/Render/PipelineFeature.h"
#include "Runtime/Rendering/Passes/GrabTexturePass.h"
#include "Runtime/_Common/ZentConst.h"

namespace ZentFrame::Rendering::RendererFeature {

class GrabTextureFeature : public Platform::Render::PipelineFeature {
public:
    GrabTextureFeature() { name = "Grab Texture"; }

    Common::ZentConst::ResolutionScale resolutionScale = Common::ZentConst::ResolutionScale::Half;
    Platform::Render::PassEvent passEvent = Platform::Render::PassEvent::AfterRenderingTransparents;

    void Create() override;
    void AddPasses(Platform::Render::CameraRenderer& renderer,
                         Platform::Render::RenderingData& renderingData) override;
    void Dispose() override;

    RenderPass::GrabTexturePass* Pass() const { return _grabTexturePass.get(); }

private:
    std::unique_ptr<RenderPass::GrabTexturePass> _grabTexturePass;
};

}  // namespace ZentFrame::Rendering::RendererFeature
