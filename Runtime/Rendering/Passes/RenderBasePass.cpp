/*
 * Runs the fixed frame around a derived pass's work, reusing one buffer from construction until
 * Dispose or the destructor gives it back.
 */
#include "Runtime/Rendering/Passes/RenderBasePass.h"

#include "Platform/Render/CommandBufferPool.h"
#include "Platform/Render/CameraRenderer.h"

namespace ZentFrame::Rendering::RenderPass {

using namespace Platform::Render;

RenderBasePass::RenderBasePass(std::string className)
    : _cmd(CommandBufferPool::Get()), _profilingSampler(std::move(className)) {}

RenderBasePass::~RenderBasePass() {
    if (_cmd) CommandBufferPool::Release(_cmd);
}

bool RenderBasePass::IsSupported(const RenderingData& renderingData) {
    const CameraType type = renderingData.cameraData.cameraType;
    return type == CameraType::Game || type == CameraType::SceneView;
}

void RenderBasePass::SetUpForCamera(CommandBuffer&, const RenderingData& renderingData) {
    if (!IsSupported(renderingData)) return;
    SetupMaterial();
    DoCameraSetup(renderingData);
}

void RenderBasePass::Execute(RenderContext& context, RenderingData& renderingData) {
    if (!IsSupported(renderingData) || !_cmd) return;
    // The default IsSupported already turns preview cameras away, so this exception counts only
    // for a pass that overrides it to accept them.
    if (renderingData.cameraData.cameraType != CameraType::Preview) {
        const auto& color = renderingData.cameraData.renderer->CameraColor();
        if (!color || !color->HasTexture()) return;
    }
    // The buffer outlives the frame, so without this the commands of the last Execute would be
    // submitted again.
    _cmd->Clear();
    {
        ProfilingScope scope(*_cmd, _profilingSampler);
        DoExecute(context, renderingData);
    }
    context.Submit(*_cmd);
}

void RenderBasePass::Dispose() {
    if (_cmd) {
        CommandBufferPool::Release(_cmd);
        // The null pointer keeps the destructor and a second Dispose from releasing again, and
        // makes Execute return early.
        _cmd.reset();
    }
    DoDispose();
}

}  // namespace ZentFrame::Rendering::RenderPass
