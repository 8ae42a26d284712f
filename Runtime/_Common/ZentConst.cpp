#include "Runtime/_Common/ZentConst.h"

#include "Platform/Render/ShaderPropertyId.h"

namespace ZentFrame::Common {

using Platform::Render::PropertyToID;
using Platform::Render::Shader;

// Definitions in one translation unit run in the order written, which is the
// order the ids are asked for.
const std::int32_t ZentConst::ShaderProp::MainTex = PropertyToID("_MainTex");
const std::int32_t ZentConst::ShaderProp::SourceTex = PropertyToID("_SourceTex");
const std::int32_t ZentConst::ShaderProp::GrabTex = PropertyToID(ZentConst::TextureNames::GRAB_TEXTURE);
const std::int32_t ZentConst::ShaderProp::BlurTex = PropertyToID(ZentConst::TextureNames::BlurTexture);
const std::int32_t ZentConst::ShaderProp::SrcBlend = PropertyToID("_SrcBlend");
const std::int32_t ZentConst::ShaderProp::DstBlend = PropertyToID("_DstBlend");
const std::int32_t ZentConst::ShaderProp::ZWrite = PropertyToID("_ZWrite");
const std::int32_t ZentConst::ShaderProp::ZTest = PropertyToID("_ZTest");
const std::int32_t ZentConst::ShaderProp::BaseColor = PropertyToID("_BaseColor");
const std::int32_t ZentConst::ShaderProp::BaseMap = PropertyToID("_BaseMap");
const std::int32_t ZentConst::ShaderProp::NormalMap = PropertyToID("_NormalMap");
const std::int32_t ZentConst::ShaderProp::MaskMap = PropertyToID("_MaskMap");
const std::int32_t ZentConst::ShaderProp::NoiseMap = PropertyToID("_NoiseMap");
const std::int32_t ZentConst::ShaderProp::ShapeMap = PropertyToID("_ShapeMap");
const std::int32_t ZentConst::ShaderProp::SwappingTex = PropertyToID("_SwappingTex");
const std::int32_t ZentConst::ShaderProp::Color = PropertyToID("_Color");
const std::int32_t ZentConst::ShaderProp::LineColor = PropertyToID("_LineColor");
const std::int32_t ZentConst::ShaderProp::Area = PropertyToID("_Area");
const std::int32_t ZentConst::ShaderProp::Speed = PropertyToID("_Speed");
const std::int32_t ZentConst::ShaderProp::Progress = PropertyToID("_Progress");
const std::int32_t ZentConst::ShaderProp::Direction = PropertyToID("_Direction");
const std::int32_t ZentConst::ShaderProp::Distance = PropertyToID("_Distance");
const std::int32_t ZentConst::ShaderProp::Timer = PropertyToID("_Timer");
const std::int32_t ZentConst::ShaderProp::ClipToWorldMatrix = PropertyToID("_ClipToWorld");
const std::int32_t ZentConst::ShaderProp::Params = PropertyToID("_Params");
const std::int32_t ZentConst::ShaderProp::NoiseParams = PropertyToID("_NoiseParams");
const std::int32_t ZentConst::ShaderProp::OtherParams = PropertyToID("_OtherParams");
const std::int32_t ZentConst::ShaderProp::Params0 = PropertyToID("_Params0");
const std::int32_t ZentConst::ShaderProp::Params1 = PropertyToID("_Params1");
const std::int32_t ZentConst::ShaderProp::Params2 = PropertyToID("_Params2");
const std::int32_t ZentConst::ShaderProp::Params3 = PropertyToID("_Params3");
const std::int32_t ZentConst::ShaderProp::TextureA = PropertyToID("_TextureA");
const std::int32_t ZentConst::ShaderProp::TextureB = PropertyToID("_TextureB");
const std::int32_t ZentConst::ShaderProp::TextureC = PropertyToID("_TextureC");
const std::int32_t ZentConst::ShaderProp::TextureG = PropertyToID("_TextureG");
const std::int32_t ZentConst::ShaderProp::TextureR = PropertyToID("_TextureR");

const std::int32_t ZentConst::InstanceId::ShaderFile = PropertyToID("ShaderFile");
const std::int32_t ZentConst::InstanceId::DataAssetFile = PropertyToID("DataAssetFile");

const ZentConst::Shaders::ShaderRef ZentConst::Shaders::PostImpact = Shader::Find(ZentConst::ShaderPath::POST_IMPACT);
const ZentConst::Shaders::ShaderRef ZentConst::Shaders::PostRadialBlur =
    Shader::Find(ZentConst::ShaderPath::POST_RADIAL_BLUR);
const ZentConst::Shaders::ShaderRef ZentConst::Shaders::PostRgbDispersion =
    Shader::Find(ZentConst::ShaderPath::POST_RGB_DISPERSION);
const ZentConst::Shaders::ShaderRef ZentConst::Shaders::PostHolographic =
    Shader::Find(ZentConst::ShaderPath::POST_HOLOGRAPHIC);
const ZentConst::Shaders::ShaderRef ZentConst::Shaders::PostGaussianBlur =
    Shader::Find(ZentConst::ShaderPath::PostGaussianBlur);
const ZentConst::Shaders::ShaderRef ZentConst::Shaders::UIGaussianBlur =
    Shader::Find(ZentConst::ShaderPath::UIGaussianBlur);

}  // namespace ZentFrame::Common
