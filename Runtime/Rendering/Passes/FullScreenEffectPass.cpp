/*
 * Runs an effect from the camera colour into the back buffer, so the blit never reads the texture
 * it writes.
 */
#include "Runtime/Rendering/Passes/FullScreenEffectPass.h"

#include "Platform/Render/CameraRenderer.h"

namespace ZentFrame::Rendering::RenderPass {

using namespace Platform::Render;

FullScreenEffectPass::FullScreenEffectPass(std::string className, std::shared_ptr<const Shader> shader)
    : RenderBasePass(std::move(className)), _material(Material::Create(std::move(shader))) {}

void FullScreenEffectPass::DoExecute(RenderContext&, RenderingData& renderingData) {
    if (!_material) return;
    CameraRenderer& renderer = *renderingData.cameraData.renderer;
    _cmd->Blit(renderer.CameraColor(), renderer.CameraColorBack(*_cmd), *_material, 0);
    // Swapping after the blit lets the next effect read this one's result, so effects chain.
    renderer.SwapCameraColor(*_cmd);
}

}  // namespace ZentFrame::Rendering::RenderPass
