#pragma once
// The renderer's own stages, as passes: drawing the opaque and the
// transparent objects, and the pipeline's bloom. Internal to ScriptableRenderer.

#include <memory>

#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/ScriptableRenderPass.h"

namespace Platform::Render::Detail {

class DrawObjectsStage final : public ScriptableRenderPass {
public:
    explicit DrawObjectsStage(bool opaque);
    void Execute(ScriptableRenderContext& context, RenderingData& renderingData) override;

private:
    bool opaque_;
};

class BloomStage final : public ScriptableRenderPass {
public:
    BloomStage();
    void Execute(ScriptableRenderContext& context, RenderingData& renderingData) override;

private:
    CommandBuffer buffer_{"Bloom"};
    std::shared_ptr<Material> bloom_;
    std::shared_ptr<Material> blur_;
    std::shared_ptr<RTHandle> bright_;
    std::shared_ptr<RTHandle> blurred_;
};

}  // namespace Platform::Render::Detail
