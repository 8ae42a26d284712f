#include "Runtime/_Common/ZentConst.h"

#include "Platform/Render/PropertyId.h"

namespace ZentFrame::Common {

using Platform::Render::PropertyId;
using Platform::Render::Shader;

// Definitions in one translation unit run in the order written, which is the
// order the ids are asked for.
const std::int32_t ZentConst::ShaderProp::MainTex = PropertyId("_MainTex");
const std::int32_t ZentConst::ShaderProp::SourceTex = PropertyId("_SourceTex");
const std::int32_t ZentConst::ShaderProp::GrabTex = PropertyId(ZentConst::TextureNames::GRAB_TEXTURE);
const std::int32_t ZentConst::ShaderProp::BlurTex = PropertyId(ZentConst::TextureNames::BlurTexture);
const std::int32_t ZentConst::ShaderProp::SrcBlend = PropertyId("_SrcBlend");
const std::int32_t ZentConst::ShaderProp::DstBlend = PropertyId("_DstBlend");
const std::int32_t ZentConst::ShaderProp::ZWrite = PropertyId("_ZWrite");
const std::int32_t ZentConst::ShaderProp::ZTest = PropertyId("_ZTest");
const std::int32_t ZentConst::ShaderProp::BaseColor = PropertyId("_BaseColor");
const std::int32_t ZentConst::ShaderProp::BaseMap = PropertyId("_BaseMap");
const std::int32_t ZentConst::ShaderProp::NormalMap = PropertyId("_NormalMap");
const std::int32_t ZentConst::ShaderProp::MaskMap = PropertyId("_MaskMap");
const std::int32_t ZentConst::ShaderProp::NoiseMap = PropertyId("_NoiseMap");
const std::int32_t ZentConst::ShaderProp::ShapeMap = PropertyId("_ShapeMap");
const std::int32_t ZentConst::ShaderProp::SwappingTex = PropertyId("_SwappingTex");
const std::int32_t ZentConst::ShaderProp::Color = PropertyId("_Color");
const std::int32_t ZentConst::ShaderProp::LineColor = PropertyId("_LineColor");
const std::int32_t ZentConst::ShaderProp::Area = PropertyId("_Area");
const std::int32_t ZentConst::ShaderProp::Speed = PropertyId("_Speed");
const std::int32_t ZentConst::ShaderProp::Progress = PropertyId("_Progress");
const std::int32_t ZentConst::ShaderProp::Direction = PropertyId("_Direction");
const std::int32_t ZentConst::ShaderProp::Distance = PropertyId("_Distance");
const std::int32_t ZentConst::ShaderProp::Timer = PropertyId("_Timer");
const std::int32_t ZentConst::ShaderProp::ClipToWorldMatrix = PropertyId("_ClipToWorld");
const std::int32_t ZentConst::ShaderProp::Params = PropertyId("_Params");
const std::int32_t ZentConst::ShaderProp::NoiseParams = PropertyId("_NoiseParams");
const std::int32_t ZentConst::ShaderProp::OtherParams = PropertyId("_OtherParams");
const std::int32_t ZentConst::ShaderProp::Params0 = PropertyId("_Params0");
const std::int32_t ZentConst::ShaderProp::Params1 = PropertyId("_Params1");
const std::int32_t ZentConst::ShaderProp::Params2 = PropertyId("_Params2");
const std::int32_t ZentConst::ShaderProp::Params3 = PropertyId("_Params3");
const std::int32_t ZentConst::ShaderProp::TextureA = PropertyId("_TextureA");
const std::int32_t ZentConst::ShaderProp::TextureB = PropertyId("_TextureB");
const std::int32_t ZentConst::ShaderProp::TextureC = PropertyId("_TextureC");
const std::int32_t ZentConst::ShaderProp::TextureG = PropertyId("_TextureG");
const std::int32_t ZentConst::ShaderProp::TextureR = PropertyId("_TextureR");

const std::int32_t ZentConst::InstanceId::ShaderFile = PropertyId("ShaderFile");
const std::int32_t ZentConst::InstanceId::DataAssetFile = PropertyId("DataAssetFile");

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
