#pragma once
// Full-screen colour dispersion along `direction` (a fraction of a full
// turn), limited by `maskTex` (none: the whole screen).

#include <cmath>
#include <memory>

#include "Platform/Render/Texture.h"
#include "Runtime/Rendering/EffectPost/BaseEffectPost.h"
#include "Runtime/Rendering/Passes/RgbDispersionPostPass.h"

namespace ZentFrame::Rendering::EffectPost {

class RgbDispersionPost : public BaseEffectPost<RenderPass::RgbDispersionPostPass> {
public:
    float direction = 0.0f;  // editor: 0 to 1
    float intensity = 0.1f;  // editor: 0 to 1
    std::shared_ptr<Platform::Render::Texture> maskTex;

protected:
    void Initialize() override { Pass = std::make_unique<RenderPass::RgbDispersionPostPass>(); }
    // The mask is set by code (a texture is no scene value).
    void ReadFields(const nlohmann::json& fields) override {
        using Platform::Render::SceneFields::Read;
        Read(fields, "RgbDispersionPost", "direction", direction);
        Read(fields, "RgbDispersionPost", "intensity", intensity);
    }
    void DoSetup() override {
        const float angle = direction * 3.1415927f * 2.0f;
        Pass->_params = {std::cos(angle), std::sin(angle), intensity * 0.1f, 1.0f};
        Pass->_maskMap = maskTex;
    }
};

}  // namespace ZentFrame::Rendering::EffectPost
