/*
 * Supplies the two camera-dependent steps that RenderBasePass calls: DoCameraSetup at camera
 * set-up, and DoExecute between clearing and submitting the pooled buffer. The sorting, drawing
 * and filtering settings live in the pass, and the two public accessors give read-only references
 * that last only as long as the pass does.
 */
#pragma once
// Draws the transparent-queue objects whose shader has a pass tagged
// "RefractionObjects", back to front, so they can sample "_GrabTexture".

#include <vector>

#include "Platform/Render/DrawingSettings.h"
#include "Runtime/Rendering/Passes/RenderBasePass.h"

namespace ZentFrame::Rendering::RenderPass {

class RefractionObjectsPass : public RenderBasePass {
public:
    RefractionObjectsPass() : RenderBasePass("RefractionObjectsPass") {}

    const Platform::Render::FilteringSettings& FilteringSettings() const { return _filteringSettings; }
    const Platform::Render::DrawingSettings& DrawingSettings() const { return _drawingSettings; }

protected:
    void DoCameraSetup(const Platform::Render::RenderingData& renderingData) override;
    void DoExecute(Platform::Render::RenderContext& context,
                   Platform::Render::RenderingData& renderingData) override;

private:
    std::vector<Platform::Render::PassTag> _shaderTagIds;
    unsigned _sortingCriteria = Platform::Render::SortingCommonTransparent;
    Platform::Render::DrawingSettings _drawingSettings;
    Platform::Render::FilteringSettings _filteringSettings;
};

}  // namespace ZentFrame::Rendering::RenderPass
