#include "Runtime/Rendering/RendererFeatures/GrabTextureFeature.h"

#include "Platform/Render/ScriptableRenderer.h"

namespace ZentFrame::Rendering::RendererFeature {

void GrabTextureFeature::Create() {
    _grabTexturePass = std::make_unique<RenderPass::GrabTexturePass>();
    _grabTexturePass->renderPassEvent = passEvent;
}

void GrabTextureFeature::AddRenderPasses(Platform::Render::ScriptableRenderer& renderer,
                                         Platform::Render::RenderingData&) {
    if (!_grabTexturePass) return;
    _grabTexturePass->Setup(resolutionScale);
    renderer.EnqueuePass(*_grabTexturePass);
}

void GrabTextureFeature::Dispose() {
    if (_grabTexturePass) _grabTexturePass->Dispose();
}

}  // namespace ZentFrame::Rendering::RendererFeature
