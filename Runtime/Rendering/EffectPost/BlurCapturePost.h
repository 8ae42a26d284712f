#pragma once
// Publishes a blurred, reduced copy of the main camera's image as the global
// texture "_BlurTexture".

#include "Runtime/Rendering/EffectPost/BaseEffectPost.h"
#include "Runtime/Rendering/Passes/BlurTexturePass.h"

namespace ZentFrame::Rendering::EffectPost {

class BlurCapturePost : public BaseEffectPost<RenderPass::BlurTexturePass> {
public:
    Common::ZentConst::ResolutionScale resolutionScale = Common::ZentConst::ResolutionScale::Quarter;
    int iterations = 1;     // editor: 0 to 6
    float strength = 1.0f;  // editor: 0 to 10

protected:
    void Initialize() override { Pass = std::make_unique<RenderPass::BlurTexturePass>(); }
    void ReadFields(const nlohmann::json& fields) override {
        using Platform::Render::SceneFields::Read;
        Read(fields, "BlurCapturePost", "resolutionScale", resolutionScale);
        Read(fields, "BlurCapturePost", "iterations", iterations);
        Read(fields, "BlurCapturePost", "strength", strength);
    }
    void DoSetup() override { Pass->Setup(resolutionScale, iterations, strength); }
};

}  // namespace ZentFrame::Rendering::EffectPost
