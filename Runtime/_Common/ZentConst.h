#pragma once
// The framework's fixed vocabulary: shader-property ids, shader names and the
// shaders found by them, global texture names, resolution divisors, render
// pass order numbers and value limits. Everything here is read-only; the id
// and shader tables are filled on first use and stay the same afterwards.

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

    // Ids of the property names, asked of the platform in this order at first use.
    struct ShaderProp {
        static const std::int32_t MainTex, SourceTex, GrabTex, BlurTex, SrcBlend, DstBlend, ZWrite, ZTest, BaseColor,
            BaseMap, NormalMap, MaskMap, NoiseMap, ShapeMap, SwappingTex, Color, LineColor, Area, Speed, Progress,
            Direction, Distance, Timer, ClipToWorldMatrix, Params, NoiseParams, OtherParams, Params0, Params1, Params2,
            Params3, TextureA, TextureB, TextureC, TextureG, TextureR;
    };

    struct InstanceId {
        static const std::int32_t ShaderFile, DataAssetFile;
    };

    struct ShaderPath {
        static constexpr const char* POST_IMPACT = "Hidden/_Zent/PostProcessing/Impact";
        static constexpr const char* POST_RADIAL_BLUR = "Hidden/_Zent/PostProcessing/RadialBlur";
        static constexpr const char* POST_RGB_DISPERSION = "Hidden/_Zent/PostProcessing/RgbDispersion";
        static constexpr const char* POST_HOLOGRAPHIC = "Hidden/_Zent/PostProcessing/Holographic";
        static constexpr const char* PostGaussianBlur = "Hidden/_Zent/PostProcessing/GaussianBlur";
        static constexpr const char* UIGaussianBlur = "PostEffect/SeparableGlassBlur";
    };

    // Found by name at first use; a shader nobody provides stays empty.
    struct Shaders {
        using ShaderRef = std::shared_ptr<const Platform::Render::Shader>;
        static const ShaderRef PostImpact, PostRadialBlur, PostRgbDispersion, PostHolographic, PostGaussianBlur,
            UIGaussianBlur;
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
