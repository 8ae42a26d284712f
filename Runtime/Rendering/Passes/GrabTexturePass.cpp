/*
 * Keeps a reduced copy of the camera colour available to shaders. DoCameraSetup must run first,
 * since it creates the target that DoExecute fills and publishes.
 */
#include "Runtime/Rendering/Passes/GrabTexturePass.h"

#include "Platform/Render/CameraRenderer.h"
#include "Runtime/Rendering/Passes/ReducedTarget.h"

namespace ZentFrame::Rendering::RenderPass {

using namespace Platform::Render;
using Common::ZentConst;

void GrabTexturePass::DoCameraSetup(const RenderingData& renderingData) {
    const auto descriptor = ReducedTarget(renderingData.cameraData.cameraTargetDescriptor, _resolutionScale);
    ReallocateIfNeeded(_grabRT, descriptor,
                       {FilterMode::Point, TextureWrapMode::Clamp, 1, 0.0f, ZentConst::TextureNames::GRAB_TEXTURE});
}

void GrabTexturePass::DoExecute(RenderContext&, RenderingData& renderingData) {
    if (!_grabRT) return;
    // The copy is recorded before the publishing, so later draws sample this frame's image.
    _cmd->Blit(renderingData.cameraData.renderer->CameraColor(), _grabRT);
    _cmd->SetGlobalTexture(ZentConst::ShaderProp::GrabTex(), _grabRT);
}

// After this DoExecute does nothing until the next camera set-up.
void GrabTexturePass::DoDispose() {
    if (_grabRT) _grabRT->Release();
    _grabRT.reset();
}

}  // namespace ZentFrame::Rendering::RenderPass
