#pragma once
// The renderer's own stages, as passes: drawing the opaque and the
// transparent objects, and the pipeline's bloom. Internal to CameraRenderer.

#include <memory>

#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/PipelinePass.h"

namespace Platform::Render::Detail {

class DrawObjectsStage final : public PipelinePass {
public:
    explicit DrawObjectsStage(bool opaque);
    void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    bool opaque_;
};

class BloomStage final : public PipelinePass {
public:
    BloomStage();
    void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    CommandBuffer buffer_{"Bloom"};
    std::shared_ptr<Material> bloom_;
    std::shared_ptr<Material> blur_;
    std::shared_ptr<RenderTarget> bright_;
    std::shared_ptr<RenderTarget> blurred_;
};

}  // namespace Platform::Render::Detail
