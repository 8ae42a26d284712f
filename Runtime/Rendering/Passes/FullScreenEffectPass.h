#pragma once
// Base of the full-screen camera effects: one blit of the camera colour
// through the effect's material (pass 0) into the renderer's back buffer,
// then a swap so the result becomes the camera colour. Without a material
// (its shader is missing) nothing is recorded and nothing is swapped.

#include <memory>
#include <string>

#include "Platform/Render/Material.h"
#include "Runtime/Rendering/Passes/RenderBasePass.h"

namespace ZentFrame::Rendering::RenderPass {

class FullScreenEffectPass : public RenderBasePass {
public:
    const std::shared_ptr<Platform::Render::Material>& EffectMaterial() const { return _material; }

protected:
    FullScreenEffectPass(std::string className, std::shared_ptr<const Platform::Render::Shader> shader);

    void DoExecute(Platform::Render::RenderContext& context,
                   Platform::Render::RenderingData& renderingData) override;

    std::shared_ptr<Platform::Render::Material> _material;
};

}  // namespace ZentFrame::Rendering::RenderPass
