#pragma once
// Full-screen radial blur: _Params0 = (centre x, centre y, samples, strength),
// _Params1 = (disappeared, 0, 0, 0), set on the material at each camera set-up.

#include <glm/vec4.hpp>

#include "Runtime/Rendering/Passes/FullScreenEffectPass.h"

namespace ZentFrame::Rendering::RenderPass {

class RadialBlurPostPass : public FullScreenEffectPass {
public:
    RadialBlurPostPass();

    void Setup(const glm::vec4& ps0, const glm::vec4& ps1) {
        _params0 = ps0;
        _params1 = ps1;
    }

    glm::vec4 _params0{0.0f};
    glm::vec4 _params1{0.0f};

protected:
    void SetupMaterial() override;
};

}  // namespace ZentFrame::Rendering::RenderPass
