#pragma once
// The framework's fixed vocabulary: shader-property ids, shader names and the
// shaders found by them, global texture names, resolution divisors, render
// pass order numbers and value limits. Everything here is read-only; the id
// and shader tables are read through functions that fill each table at its
// first use (thread-safe, once) and keep it for the process.

#include <cstdint>
#include <memory>

#include "Platform/Render/PassEvent.h"
#include "Platform/Render/Shader.h"

namespace ZentFrame::Common {

struct ZentConst {
    static constexpr const char* LogDefineSymbol = "PrintLog";

    struct Path {
        static constexpr const char* TOOLS_ROOT = "Packages/com.pellix.zentframe/Editor/Tools";
    };

    struct TextureNames {
        static constexpr const char* GRAB_TEXTURE = "_GrabTexture";
        static constexpr const char* BlurTexture = "_BlurTexture";
    };

    // Ids of the property names. The first read of any of them asks the platform for all
    // of them, once, in this order; the ids stay the same for the rest of the process.
    struct ShaderProp {
        static std::int32_t MainTex() { return Ids().MainTex; }
        static std::int32_t SourceTex() { return Ids().SourceTex; }
        static std::int32_t GrabTex() { return Ids().GrabTex; }
        static std::int32_t BlurTex() { return Ids().BlurTex; }
        static std::int32_t SrcBlend() { return Ids().SrcBlend; }
        static std::int32_t DstBlend() { return Ids().DstBlend; }
        static std::int32_t ZWrite() { return Ids().ZWrite; }
        static std::int32_t ZTest() { return Ids().ZTest; }
        static std::int32_t BaseColor() { return Ids().BaseColor; }
        static std::int32_t BaseMap() { return Ids().BaseMap; }
        static std::int32_t NormalMap() { return Ids().NormalMap; }
        static std::int32_t MaskMap() { return Ids().MaskMap; }
        static std::int32_t NoiseMap() { return Ids().NoiseMap; }
        static std::int32_t ShapeMap() { return Ids().ShapeMap; }
        static std::int32_t SwappingTex() { return Ids().SwappingTex; }
        static std::int32_t Color() { return Ids().Color; }
        static std::int32_t LineColor() { return Ids().LineColor; }
        static std::int32_t Area() { return Ids().Area; }
        static std::int32_t Speed() { return Ids().Speed; }
        static std::int32_t Progress() { return Ids().Progress; }
        static std::int32_t Direction() { return Ids().Direction; }
        static std::int32_t Distance() { return Ids().Distance; }
        static std::int32_t Timer() { return Ids().Timer; }
        static std::int32_t ClipToWorldMatrix() { return Ids().ClipToWorldMatrix; }
        static std::int32_t Params() { return Ids().Params; }
        static std::int32_t NoiseParams() { return Ids().NoiseParams; }
        static std::int32_t OtherParams() { return Ids().OtherParams; }
        static std::int32_t Params0() { return Ids().Params0; }
        static std::int32_t Params1() { return Ids().Params1; }
        static std::int32_t Params2() { return Ids().Params2; }
        static std::int32_t Params3() { return Ids().Params3; }
        static std::int32_t TextureA() { return Ids().TextureA; }
        static std::int32_t TextureB() { return Ids().TextureB; }
        static std::int32_t TextureC() { return Ids().TextureC; }
        static std::int32_t TextureG() { return Ids().TextureG; }
        static std::int32_t TextureR() { return Ids().TextureR; }

    private:
        struct Table {
            Table();
            std::int32_t MainTex, SourceTex, GrabTex, BlurTex, SrcBlend, DstBlend, ZWrite, ZTest, BaseColor, BaseMap, NormalMap, MaskMap, NoiseMap, ShapeMap, SwappingTex, Color, LineColor, Area, Speed, Progress, Direction, Distance, Timer, ClipToWorldMatrix, Params, NoiseParams, OtherParams, Params0, Params1, Params2, Params3, TextureA, TextureB, TextureC, TextureG, TextureR;
        };
        static const Table& Ids();
    };

    // Ids of two words, by the same lookup as ShaderProp, at the first read of either.
    struct InstanceId {
        static std::int32_t ShaderFile() { return Ids().ShaderFile; }
        static std::int32_t DataAssetFile() { return Ids().DataAssetFile; }

    private:
        struct Table {
            Table();
            std::int32_t ShaderFile, DataAssetFile;
        };
        static const Table& Ids();
    };

    struct ShaderPath {
        static constexpr const char* POST_IMPACT = "Hidden/_Zent/PostProcessing/Impact";
        static constexpr const char* POST_RADIAL_BLUR = "Hidden/_Zent/PostProcessing/RadialBlur";
        static constexpr const char* POST_RGB_DISPERSION = "Hidden/_Zent/PostProcessing/RgbDispersion";
        static constexpr const char* POST_HOLOGRAPHIC = "Hidden/_Zent/PostProcessing/Holographic";
        static constexpr const char* PostGaussianBlur = "Hidden/_Zent/PostProcessing/GaussianBlur";
        static constexpr const char* UIGaussianBlur = "PostEffect/SeparableGlassBlur";
    };

    // Found by name, all six at the first read of any, once, in this order: a shader
    // registered before that read is found, even one a downloaded module registers after the
    // library loaded. A shader nobody provides by then stays empty.
    struct Shaders {
        using ShaderRef = std::shared_ptr<const Platform::Render::Shader>;
        static const ShaderRef& PostImpact() { return Found().PostImpact; }
        static const ShaderRef& PostRadialBlur() { return Found().PostRadialBlur; }
        static const ShaderRef& PostRgbDispersion() { return Found().PostRgbDispersion; }
        static const ShaderRef& PostHolographic() { return Found().PostHolographic; }
        static const ShaderRef& PostGaussianBlur() { return Found().PostGaussianBlur; }
        static const ShaderRef& UIGaussianBlur() { return Found().UIGaussianBlur; }

    private:
        struct Table {
            Table();
            ShaderRef PostImpact, PostRadialBlur, PostRgbDispersion, PostHolographic, PostGaussianBlur, UIGaussianBlur;
        };
        static const Table& Found();
    };

    struct ValueDefine {
        static constexpr float HIGHEST_Y = 100000.0f;
        static constexpr float MINIMUM_DIFFERENCE = 1e-6f;
    };

    // Divisor of the camera target's width and height.
    enum class ResolutionScale : std::int32_t { Full = 1, Half = 2, Quarter = 4 };

    struct RenderPassOrder {
        using Event = Platform::Render::PassEvent;
        static constexpr Event HOLOGRAPHIC = Event(550);
        static constexpr Event POST = Event(600);
        static constexpr Event QOR_STENCIL = Event(320);
        static constexpr Event QOR_OUTLINE = Event(310);
        static constexpr Event QOR_RIM = Event(311);
        static constexpr Event QOR_SELECTED = Event(321);
        static constexpr Event QOR_BE_HIT = Event(330);
    };

    struct TempCacheKey {
        static constexpr const char* CACHE_NAME = "CACHE_NAME";
    };

    // The divisor of `scale`; anything but a positive number counts as Full.
    static int Divisor(ResolutionScale scale) {
        const int value = static_cast<int>(scale);
        return value > 0 ? value : 1;
    }
};

}  // namespace ZentFrame::Common
