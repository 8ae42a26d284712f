#pragma once
// The render context of one camera's rendering: submitted command buffers
// execute on it at once, in submission order, against the pipeline's global
// textures, each command adding its line to the trace. DrawRenderers draws
// into the camera's current colour target.

#include <memory>

#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/DepthBuffer.h"
#include "Platform/Render/DrawingSettings.h"
#include "Platform/Render/GlobalTextures.h"
#include "Platform/Render/RenderTarget.h"
#include "Platform/Render/RenderTrace.h"
#include "Platform/Render/RenderingData.h"
#include "Platform/Render/RowWorkers.h"

namespace Platform::Render {

class RenderContext {
public:
    RenderContext(GlobalTextures& globals, RenderTrace& trace, RowWorkers* workers = nullptr)
        : globals_(globals), trace_(trace), workers_(workers) {}

    void Submit(const CommandBuffer& buffer);
    // Draws the visible renderers that pass the filter and have a pass with
    // one of the drawing tags, in the drawing settings' order; returns how many.
    int DrawRenderers(const CullingResults& cullingResults, const DrawingSettings& drawingSettings,
                      const FilteringSettings& filteringSettings);

    // Set by the renderer before its passes run.
    void SetCameraTarget(std::shared_ptr<RenderTarget> color, DepthBuffer* depth, const glm::mat4& viewProjection);

    GlobalTextures& globals() { return globals_; }
    RenderTrace& trace() { return trace_; }
    // The pipeline's row workers, for full-screen work done outside a command; may be none.
    RowWorkers* workers() { return workers_; }

private:
    GlobalTextures& globals_;
    RenderTrace& trace_;
    RowWorkers* workers_;
    std::shared_ptr<RenderTarget> color_;
    DepthBuffer* depth_ = nullptr;
    glm::mat4 viewProjection_{1.0f};
};

}  // namespace Platform::Render
