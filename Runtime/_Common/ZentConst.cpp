/*
 * Fills the three lookup tables behind ZentConst's accessors. An accessor calls Ids() or Found(),
 * whose local static runs the table's constructor on the first call, and then returns one member.
 * The tables are independent, so reading a property id does not start the shader search. None is
 * refreshed afterwards.
 */
#include "Runtime/_Common/ZentConst.h"

#include "Platform/Render/PropertyId.h"

namespace ZentFrame::Common {

using Platform::Render::PropertyId;
using Platform::Render::Shader;

// Each table asks the platform in the order of its members, when it is first read.
ZentConst::ShaderProp::Table::Table()
    : MainTex(PropertyId("_MainTex")),
      SourceTex(PropertyId("_SourceTex")),
      GrabTex(PropertyId(ZentConst::TextureNames::GRAB_TEXTURE)),
      BlurTex(PropertyId(ZentConst::TextureNames::BlurTexture)),
      SrcBlend(PropertyId("_SrcBlend")),
      DstBlend(PropertyId("_DstBlend")),
      ZWrite(PropertyId("_ZWrite")),
      ZTest(PropertyId("_ZTest")),
      BaseColor(PropertyId("_BaseColor")),
      BaseMap(PropertyId("_BaseMap")),
      NormalMap(PropertyId("_NormalMap")),
      MaskMap(PropertyId("_MaskMap")),
      NoiseMap(PropertyId("_NoiseMap")),
      ShapeMap(PropertyId("_ShapeMap")),
      SwappingTex(PropertyId("_SwappingTex")),
      Color(PropertyId("_Color")),
      LineColor(PropertyId("_LineColor")),
      Area(PropertyId("_Area")),
      Speed(PropertyId("_Speed")),
      Progress(PropertyId("_Progress")),
      Direction(PropertyId("_Direction")),
      Distance(PropertyId("_Distance")),
      Timer(PropertyId("_Timer")),
      ClipToWorldMatrix(PropertyId("_ClipToWorld")),
      Params(PropertyId("_Params")),
      NoiseParams(PropertyId("_NoiseParams")),
      OtherParams(PropertyId("_OtherParams")),
      Params0(PropertyId("_Params0")),
      Params1(PropertyId("_Params1")),
      Params2(PropertyId("_Params2")),
      Params3(PropertyId("_Params3")),
      TextureA(PropertyId("_TextureA")),
      TextureB(PropertyId("_TextureB")),
      TextureC(PropertyId("_TextureC")),
      TextureG(PropertyId("_TextureG")),
      TextureR(PropertyId("_TextureR")) {}

// Being local to the function, the table is not built during static initialisation but when a
// caller first needs an id; callers that arrive meanwhile on other threads wait for the
// constructor to finish.
const ZentConst::ShaderProp::Table& ZentConst::ShaderProp::Ids() {
    static const Table table;
    return table;
}

// C++ initialises members in the order the header declares them, whatever the order written here,
// so the declaration sets the lookup order in all three tables; keep both lists alike.
ZentConst::InstanceId::Table::Table() : ShaderFile(PropertyId("ShaderFile")), DataAssetFile(PropertyId("DataAssetFile")) {}

const ZentConst::InstanceId::Table& ZentConst::InstanceId::Ids() {
    static const Table table;
    return table;
}

ZentConst::Shaders::Table::Table()
    : PostImpact(Shader::Find(ZentConst::ShaderPath::POST_IMPACT)),
      PostRadialBlur(Shader::Find(ZentConst::ShaderPath::POST_RADIAL_BLUR)),
      PostRgbDispersion(Shader::Find(ZentConst::ShaderPath::POST_RGB_DISPERSION)),
      PostHolographic(Shader::Find(ZentConst::ShaderPath::POST_HOLOGRAPHIC)),
      PostGaussianBlur(Shader::Find(ZentConst::ShaderPath::PostGaussianBlur)),
      UIGaussianBlur(Shader::Find(ZentConst::ShaderPath::UIGaussianBlur)) {}

// An empty result is kept like any other, so a shader registered after the first call is not
// picked up here. The shared pointers keep the found shaders alive as long as the table.
const ZentConst::Shaders::Table& ZentConst::Shaders::Found() {
    static const Table table;
    return table;
}

}  // namespace ZentFrame::Common
