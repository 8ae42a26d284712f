/*
 * Keeps one refraction pass and enqueues it by reference, so the feature must outlive the
 * renderer's use of it; before Create, AddPasses and Dispose do nothing.
 */
#include "Runtime/Rendering/RendererFeatures/RefractionFeature.h"

#include "Platform/Render/CameraRenderer.h"

namespace ZentFrame::Rendering::RendererFeature {

void RefractionFeature::Create() {
    _refractionObjectsPass = std::make_unique<RenderPass::RefractionObjectsPass>();
    // Create builds a new pass, so an event changed through Pass() falls back to this value.
    _refractionObjectsPass->renderPassEvent = static_cast<Platform::Render::PassEvent>(510);
}

void RefractionFeature::AddPasses(Platform::Render::CameraRenderer& renderer,
                                        Platform::Render::RenderingData&) {
    if (_refractionObjectsPass) renderer.Enqueue(*_refractionObjectsPass);
}

void RefractionFeature::Dispose() {
    if (_refractionObjectsPass) _refractionObjectsPass->Dispose();
}

}  // namespace ZentFrame::Rendering::RendererFeature
