/*
 * Draws objects whose shaders have a "RefractionObjects" pass, using settings rebuilt at each
 * camera set-up.
 */
#include "Runtime/Rendering/Passes/RefractionObjectsPass.h"

namespace ZentFrame::Rendering::RenderPass {

using namespace Platform::Render;

void RefractionObjectsPass::DoCameraSetup(const RenderingData& renderingData) {
    _shaderTagIds = {PassTag{"RefractionObjects"}};
    _sortingCriteria = SortingCommonTransparent;
    _drawingSettings = CreateDrawingSettings(_shaderTagIds, renderingData, _sortingCriteria);
    // Queues above 2500 are the transparent range, so opaque objects are left out.
    _filteringSettings.renderQueueRange = RenderQueueRange{2501, 5000};
    // All bits set: no layer is filtered out.
    _filteringSettings.layerMask = -1;
    _filteringSettings.renderingLayerMask = 0xffffffffu;
    _filteringSettings.excludeMotionVectorObjects = false;
}

void RefractionObjectsPass::DoExecute(RenderContext& context, RenderingData& renderingData) {
    // What is recorded so far (the scope's opening) goes first, so the scope brackets the drawing.
    context.Submit(*_cmd);
    // Already submitted, so a later submit of this buffer must not repeat it.
    _cmd->Clear();
    context.DrawRenderers(renderingData.cullResults, _drawingSettings, _filteringSettings);
}

}  // namespace ZentFrame::Rendering::RenderPass
