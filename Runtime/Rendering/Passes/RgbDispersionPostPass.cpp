/*
 * Copies the values last stored by Setup to the material, so a change takes effect at the next
 * camera set-up; without a material nothing is set.
 */
#include "Runtime/Rendering/Passes/RgbDispersionPostPass.h"

#include "Runtime/_Common/ZentConst.h"

namespace ZentFrame::Rendering::RenderPass {

using Common::ZentConst;

RgbDispersionPostPass::RgbDispersionPostPass()
    : FullScreenEffectPass("RgbDispersionPostPass", ZentConst::Shaders::PostRgbDispersion()) {}

void RgbDispersionPostPass::SetupMaterial() {
    if (!_material) return;
    _material->SetVector(ZentConst::ShaderProp::Params(), _params);
    _material->SetTexture(ZentConst::ShaderProp::MaskMap(), _maskMap);
}

}  // namespace ZentFrame::Rendering::RenderPass
