/*
 * Passes the two parameter vectors, filled in by the post, to the material that the base class
 * blits with.
 */
#include "Runtime/Rendering/Passes/RadialBlurPostPass.h"

#include "Runtime/_Common/ZentConst.h"

namespace ZentFrame::Rendering::RenderPass {

using Common::ZentConst;

RadialBlurPostPass::RadialBlurPostPass()
    : FullScreenEffectPass("RadialBlurPostPass", ZentConst::Shaders::PostRadialBlur()) {}

void RadialBlurPostPass::SetupMaterial() {
    // The material is null when the shader is missing.
    if (!_material) return;
    _material->SetVector(ZentConst::ShaderProp::Params0(), _params0);
    _material->SetVector(ZentConst::ShaderProp::Params1(), _params1);
}

}  // namespace ZentFrame::Rendering::RenderPass
