#include "Runtime/Rendering/Passes/FullScreenEffectPass.h"

#include "Platform/Render/ScriptableRenderer.h"

namespace ZentFrame::Rendering::RenderPass {

using namespace Platform::Render;

FullScreenEffectPass::FullScreenEffectPass(std::string className, std::shared_ptr<const Shader> shader)
    : RenderBasePass(std::move(className)), _material(Material::Create(std::move(shader))) {}

void FullScreenEffectPass::DoExecute(ScriptableRenderContext&, RenderingData& renderingData) {
    if (!_material) return;
    ScriptableRenderer& renderer = *renderingData.cameraData.renderer;
    _cmd->Blit(renderer.cameraColorTargetHandle(), renderer.GetCameraColorBackBuffer(*_cmd), *_material, 0);
    renderer.SwapColorBuffer(*_cmd);
}

}  // namespace ZentFrame::Rendering::RenderPass
