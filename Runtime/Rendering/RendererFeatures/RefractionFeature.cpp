#include "Runtime/Rendering/RendererFeatures/RefractionFeature.h"

#include "Platform/Render/ScriptableRenderer.h"

namespace ZentFrame::Rendering::RendererFeature {

void RefractionFeature::Create() {
    _refractionObjectsPass = std::make_unique<RenderPass::RefractionObjectsPass>();
    _refractionObjectsPass->renderPassEvent = static_cast<Platform::Render::RenderPassEvent>(510);
}

void RefractionFeature::AddRenderPasses(Platform::Render::ScriptableRenderer& renderer,
                                        Platform::Render::RenderingData&) {
    if (_refractionObjectsPass) renderer.EnqueuePass(*_refractionObjectsPass);
}

void RefractionFeature::Dispose() {
    if (_refractionObjectsPass) _refractionObjectsPass->Dispose();
}

}  // namespace ZentFrame::Rendering::RendererFeature
