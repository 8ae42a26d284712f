#pragma once
// A pass of the renderer: set up before the camera renders, executed in the
// order of its event. Owned by whoever made it (a feature, an effect); the
// renderer only borrows it for the camera it was enqueued on.

#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/PassEvent.h"
#include "Platform/Render/RenderingData.h"

namespace Platform::Render {

class RenderContext;

class PipelinePass {
public:
    virtual ~PipelinePass() = default;

    PassEvent renderPassEvent = PassEvent::AfterRenderingOpaques;

    // Before the camera renders, with the renderer's own buffer.
    virtual void SetUpForCamera(CommandBuffer&, const RenderingData&) {}
    virtual void Execute(RenderContext& context, RenderingData& renderingData) = 0;
};

}  // namespace Platform::Render
