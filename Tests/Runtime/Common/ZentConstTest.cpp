// The framework's vocabulary: the property-id table, the shaders by name,
// the pass order numbers and the limits.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Render/PropertyId.h"
#include "Platform/Render/Shader.h"
#include "Runtime/_Common/ZentConst.h"

namespace {

using ZentFrame::Common::ZentConst;
using Platform::Render::PropertyId;

TEST(ZentConstTest, EveryShaderPropIsThePlatformIdOfItsName) {
    using P = ZentConst::ShaderProp;
    const std::vector<std::pair<std::int32_t, std::string>> table = {
        {P::MainTex(), "_MainTex"},         {P::SourceTex(), "_SourceTex"},     {P::GrabTex(), "_GrabTexture"},
        {P::BlurTex(), "_BlurTexture"},     {P::SrcBlend(), "_SrcBlend"},       {P::DstBlend(), "_DstBlend"},
        {P::ZWrite(), "_ZWrite"},           {P::ZTest(), "_ZTest"},             {P::BaseColor(), "_BaseColor"},
        {P::BaseMap(), "_BaseMap"},         {P::NormalMap(), "_NormalMap"},     {P::MaskMap(), "_MaskMap"},
        {P::NoiseMap(), "_NoiseMap"},       {P::ShapeMap(), "_ShapeMap"},       {P::SwappingTex(), "_SwappingTex"},
        {P::Color(), "_Color"},             {P::LineColor(), "_LineColor"},     {P::Area(), "_Area"},
        {P::Speed(), "_Speed"},             {P::Progress(), "_Progress"},       {P::Direction(), "_Direction"},
        {P::Distance(), "_Distance"},       {P::Timer(), "_Timer"},             {P::ClipToWorldMatrix(), "_ClipToWorld"},
        {P::Params(), "_Params"},           {P::NoiseParams(), "_NoiseParams"}, {P::OtherParams(), "_OtherParams"},
        {P::Params0(), "_Params0"},         {P::Params1(), "_Params1"},         {P::Params2(), "_Params2"},
        {P::Params3(), "_Params3"},         {P::TextureA(), "_TextureA"},       {P::TextureB(), "_TextureB"},
        {P::TextureC(), "_TextureC"},       {P::TextureG(), "_TextureG"},       {P::TextureR(), "_TextureR"},
    };
    ASSERT_EQ(table.size(), 36u);
    for (const auto& [id, name] : table) {
        EXPECT_EQ(id, PropertyId(name)) << name;
        EXPECT_EQ(Platform::Render::PropertyName(id), name);
    }
    EXPECT_EQ(P::GrabTex(), PropertyId(ZentConst::TextureNames::GRAB_TEXTURE));
    EXPECT_EQ(P::BlurTex(), PropertyId(ZentConst::TextureNames::BlurTexture));
    EXPECT_EQ(ZentConst::InstanceId::ShaderFile(), PropertyId("ShaderFile"));
    EXPECT_EQ(ZentConst::InstanceId::DataAssetFile(), PropertyId("DataAssetFile"));
    EXPECT_NE(P::Params0(), P::Params1());
    EXPECT_EQ(P::Params0(), P::Params0());  // the same number for every reader
}

// Each test runs in a process of its own: nothing has read the tables before the test does.
TEST(ZentConstTest, IdsAreAskedAtTheFirstReadOfEachClassInTheirTableOrder) {
    // An id given now is higher than any given while the library loaded.
    const std::int32_t beforeFirstRead = PropertyId("zent-const-test: asked before the first read");
    using P = ZentConst::ShaderProp;
    const std::vector<std::int32_t> ids = {
        P::MainTex(),   P::SourceTex(), P::GrabTex(),   P::BlurTex(),    P::SrcBlend(),  P::DstBlend(),
        P::ZWrite(),    P::ZTest(),     P::BaseColor(), P::BaseMap(),    P::NormalMap(), P::MaskMap(),
        P::NoiseMap(),  P::ShapeMap(),  P::SwappingTex(), P::Color(),    P::LineColor(), P::Area(),
        P::Speed(),     P::Progress(),  P::Direction(), P::Distance(),   P::Timer(),     P::ClipToWorldMatrix(),
        P::Params(),    P::NoiseParams(), P::OtherParams(), P::Params0(), P::Params1(),  P::Params2(),
        P::Params3(),   P::TextureA(),  P::TextureB(),  P::TextureC(),   P::TextureG(),  P::TextureR(),
    };
    // Names nobody asked for before get the next ids, one after another in the table's order
    // (the few the platform's own shaders asked for while loading keep their lower ids).
    std::int32_t next = beforeFirstRead + 1;
    int askedHere = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] < beforeFirstRead) continue;
        EXPECT_EQ(ids[i], next) << "member " << i + 1;
        ++next;
        ++askedHere;
    }
    EXPECT_GE(askedHere, 25);
    // InstanceId is a class of its own: filled at its own first read, after this one.
    const std::int32_t beforeInstanceIds = PropertyId("zent-const-test: asked between the two classes");
    EXPECT_EQ(ZentConst::InstanceId::ShaderFile(), beforeInstanceIds + 1);
    EXPECT_EQ(ZentConst::InstanceId::DataAssetFile(), beforeInstanceIds + 2);
}

TEST(ZentConstTest, ShadersAreFoundAtTheFirstReadSoOneRegisteredAfterLoadingIsFound) {
    using Platform::Render::Shader;
    using S = ZentConst::Shaders;
    // Registered after the library loaded and before anything read the class, as a downloaded
    // game module registers its shaders.
    Shader::Register(std::make_shared<const Shader>(ZentConst::ShaderPath::POST_IMPACT,
                                                    std::vector<Platform::Render::ShaderPass>{}));
    ASSERT_NE(S::PostImpact(), nullptr);
    EXPECT_EQ(S::PostImpact()->name(), ZentConst::ShaderPath::POST_IMPACT);
    EXPECT_EQ(S::PostRadialBlur()->name(), ZentConst::ShaderPath::POST_RADIAL_BLUR);
    EXPECT_EQ(S::PostRgbDispersion()->name(), ZentConst::ShaderPath::POST_RGB_DISPERSION);
    EXPECT_EQ(S::PostGaussianBlur()->name(), ZentConst::ShaderPath::PostGaussianBlur);
    EXPECT_EQ(S::PostGaussianBlur()->passCount(), 2);
    EXPECT_EQ(S::UIGaussianBlur()->name(), std::string("PostEffect/SeparableGlassBlur"));
    // Nobody provided this one by the first read, which looked each name up once: it stays empty.
    EXPECT_EQ(S::PostHolographic(), nullptr);
    Shader::Register(std::make_shared<const Shader>(ZentConst::ShaderPath::POST_HOLOGRAPHIC,
                                                    std::vector<Platform::Render::ShaderPass>{}));
    EXPECT_EQ(S::PostHolographic(), nullptr);
}

TEST(ZentConstTest, OrderNumbersAndLimits) {
    using O = ZentConst::RenderPassOrder;
    EXPECT_EQ(static_cast<int>(O::POST + -10), 590);
    EXPECT_GT(static_cast<int>(O::POST + -10), static_cast<int>(O::HOLOGRAPHIC));
    EXPECT_EQ(static_cast<int>(O::QOR_OUTLINE), 310);
    EXPECT_EQ(static_cast<int>(O::QOR_RIM), 311);
    EXPECT_EQ(static_cast<int>(O::QOR_STENCIL), 320);
    EXPECT_EQ(static_cast<int>(O::QOR_SELECTED), 321);
    EXPECT_EQ(static_cast<int>(O::QOR_BE_HIT), 330);
    EXPECT_EQ(static_cast<int>(ZentConst::ResolutionScale::Quarter), 4);
    EXPECT_EQ(ZentConst::Divisor(static_cast<ZentConst::ResolutionScale>(-2)), 1);
    EXPECT_FLOAT_EQ(ZentConst::ValueDefine::HIGHEST_Y, 100000.0f);
    EXPECT_EQ(ZentConst::ValueDefine::MINIMUM_DIFFERENCE, 1e-6f);
    EXPECT_STREQ(ZentConst::LogDefineSymbol, "PrintLog");
}

}  // namespace
