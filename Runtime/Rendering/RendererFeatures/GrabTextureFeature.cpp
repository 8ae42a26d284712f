/*
 * Owns one grab pass: Create builds it, AddPasses configures and enqueues it, and Dispose gives
 * back its buffer while keeping the object.
 */
#include "Runtime/Rendering/RendererFeatures/GrabTextureFeature.h"

#include "Platform/Render/CameraRenderer.h"

namespace ZentFrame::Rendering::RendererFeature {

void GrabTextureFeature::Create() {
    _grabTexturePass = std::make_unique<RenderPass::GrabTexturePass>();
    // The event is read only here, whereas resolutionScale is read again at each AddPasses.
    _grabTexturePass->renderPassEvent = passEvent;
}

void GrabTextureFeature::AddPasses(Platform::Render::CameraRenderer& renderer,
                                         Platform::Render::RenderingData&) {
    if (!_grabTexturePass) return;
    _grabTexturePass->Setup(resolutionScale);
    renderer.Enqueue(*_grabTexturePass);
}

void GrabTextureFeature::Dispose() {
    if (_grabTexturePass) _grabTexturePass->Dispose();
}

}  // namespace ZentFrame::Rendering::RendererFeature
