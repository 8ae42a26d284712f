/*
 * Reads the blur's settings from scene fields and packs them into the two vectors its pass gives
 * to the material. The base class decides when: DoSetup runs on the first frame and on Refresh, so
 * a field changed in between has no effect until then.
 */
#pragma once
// Full-screen radial blur around `center` (viewport coordinates).

#include <glm/vec2.hpp>

#include "Runtime/Rendering/EffectPost/BaseEffectPost.h"
#include "Runtime/Rendering/Passes/RadialBlurPostPass.h"

namespace ZentFrame::Rendering::EffectPost {

class RadialBlurPost : public BaseEffectPost<RenderPass::RadialBlurPostPass> {
public:
    glm::vec2 center{0.5f, 0.5f};
    int iterations = 4;       // editor: 0 to 8
    float intensity = 0.1f;   // editor: 0 to 1
    float disappeared = 0.0f; // editor: 0 to 1

protected:
    void Initialize() override { Pass = std::make_unique<RenderPass::RadialBlurPostPass>(); }
    void ReadFields(const nlohmann::json& fields) override {
        using Platform::Render::SceneFields::Read;
        Read(fields, "RadialBlurPost", "center", center);
        Read(fields, "RadialBlurPost", "iterations", iterations);
        Read(fields, "RadialBlurPost", "intensity", intensity);
        Read(fields, "RadialBlurPost", "disappeared", disappeared);
    }
    void DoSetup() override {
        // Intensity is scaled to a tenth, so the default 0.1 arrives as 0.01; iterations becomes a
        // float to share the vector.
        Pass->_params0 = {center.x, center.y, static_cast<float>(iterations), intensity * 0.1f};
        Pass->_params1 = {disappeared, 0.0f, 0.0f, 0.0f};
    }
};

}  // namespace ZentFrame::Rendering::EffectPost
