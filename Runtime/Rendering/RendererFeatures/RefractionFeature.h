#pragma once
// "Refraction Objects": at event 510, just after the screen grab, draws the
// objects whose shader has a "RefractionObjects" pass.

#include <memory>

#include "Platform/Render/PipelineFeature.h"
#include "Runtime/Rendering/Passes/RefractionObjectsPass.h"

namespace ZentFrame::Rendering::RendererFeature {

class RefractionFeature : public Platform::Render::PipelineFeature {
public:
    RefractionFeature() { name = "Refraction Objects"; }

    void Create() override;
    void AddPasses(Platform::Render::CameraRenderer& renderer,
                         Platform::Render::RenderingData& renderingData) override;
    void Dispose() override;

    RenderPass::RefractionObjectsPass* Pass() const { return _refractionObjectsPass.get(); }

private:
    std::unique_ptr<RenderPass::RefractionObjectsPass> _refractionObjectsPass;
};

}  // namespace ZentFrame::Rendering::RendererFeature
