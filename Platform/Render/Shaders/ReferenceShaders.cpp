// The shaders this platform provides, written as C++ kernels (FragmentProgram.h). They
// are the platform's own definitions of what each shader name does; the
// property names are the ones the effects set.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "Platform/Render/Shader.h"
#include "Platform/Render/PropertyId.h"
#include "Platform/Render/TextureSampler.h"

namespace Platform::Render {
namespace {

const int kParams = PropertyId("_Params");
const int kParams0 = PropertyId("_Params0");
const int kParams1 = PropertyId("_Params1");
const int kMaskMap = PropertyId("_MaskMap");
const int kOffsets = PropertyId("offsets");
const int kBaseColor = PropertyId("_BaseColor");
const int kGrabTexture = PropertyId("_GrabTexture");
const int kDistance = PropertyId("_Distance");

// The full-screen kernels sample the blit's source ("_MainTex"; none reads as zero) through a
// TextureSampler and add their taps in Float4 lanes, bit for bit as glm::vec4 would.

// ---- copy ----
struct Copy {
    explicit Copy(const ShaderInputs& in) : main(in.MainTexture()) {}
    glm::vec4 operator()(const FragmentInput& f) const { return ToVec4(main.Sample4(f.uv)); }
    TextureSampler main;
};

// ---- symmetric blurs: the centre tap, then pairs of taps at +-i steps, each with its weight ----
template <std::size_t Weights>
struct SymmetricBlur {
    SymmetricBlur(const Texture* source, const std::array<float, Weights>& weights, glm::vec2 step)
        : main(source), weights(weights) {
        for (std::size_t i = 1; i < Weights; ++i) offsets[i] = step * static_cast<float>(i);
    }
    glm::vec4 operator()(const FragmentInput& f) const {
        Float4 sum = main.Sample4(f.uv) * Splat(weights[0]);
        for (std::size_t i = 1; i < Weights; ++i) {
            sum += (main.Sample4(f.uv + offsets[i]) + main.Sample4(f.uv - offsets[i])) * Splat(weights[i]);
        }
        return ToVec4(sum);
    }
    TextureSampler main;
    std::array<float, Weights> weights;
    std::array<glm::vec2, Weights> offsets{};
};

// Gaussian blur, 9 taps along one axis; _Params = (1/width, 1/height, spread, 0).
constexpr std::array<float, 5> kGaussWeights{0.2270270f, 0.1945946f, 0.1216216f, 0.0540540f, 0.0162162f};

glm::vec2 GaussianStep(const ShaderInputs& in, glm::vec2 axis) {
    const glm::vec4 params = in.Vector(kParams, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    return glm::vec2(params.x, params.y) * params.z * axis;
}
struct GaussianHorizontal : SymmetricBlur<5> {
    explicit GaussianHorizontal(const ShaderInputs& in)
        : SymmetricBlur(in.MainTexture(), kGaussWeights, GaussianStep(in, {1.0f, 0.0f})) {}
};
struct GaussianVertical : SymmetricBlur<5> {
    explicit GaussianVertical(const ShaderInputs& in)
        : SymmetricBlur(in.MainTexture(), kGaussWeights, GaussianStep(in, {0.0f, 1.0f})) {}
};

// Separable glass blur: 7 taps along "offsets".xy (uv units), weights 0.40, 0.15, 0.10, 0.05.
struct GlassBlur : SymmetricBlur<4> {
    explicit GlassBlur(const ShaderInputs& in)
        : SymmetricBlur(in.MainTexture(), {0.40f, 0.15f, 0.10f, 0.05f},
                        glm::vec2(in.Vector(kOffsets).x, in.Vector(kOffsets).y)) {}
};

// ---- radial blur: _Params0 = (centre x, centre y, samples, strength), _Params1.x = disappeared ----
// Averages `samples` taps on the line from the pixel towards the centre, each
// `strength` times the distance further; `disappeared` fades back to the source.
struct RadialBlur {
    explicit RadialBlur(const ShaderInputs& in)
        : main(in.MainTexture()), params(in.Vector(kParams0)),
          disappeared(std::clamp(in.Vector(kParams1).x, 0.0f, 1.0f)), samples(static_cast<int>(params.z)) {}
    glm::vec4 operator()(const FragmentInput& f) const {
        const Float4 source = main.Sample4(f.uv);
        if (samples <= 0) return ToVec4(source);
        const glm::vec2 towardsCentre = (glm::vec2(params.x, params.y) - f.uv) * params.w;
        // The first tap lies on the pixel itself, which is the source already read (unless the
        // step is not finite, when it is read where the step sends it).
        const glm::vec2 firstTap = f.uv + towardsCentre * 0.0f;
        Float4 sum = Splat(0.0f);
        sum += firstTap == f.uv ? source : main.Sample4(firstTap);
        for (int i = 1; i < samples; ++i) sum += main.Sample4(f.uv + towardsCentre * static_cast<float>(i));
        const Float4 blurred = sum / Splat(static_cast<float>(samples));
        return ToVec4(blurred + (source - blurred) * Splat(disappeared));
    }
    TextureSampler main;
    glm::vec4 params;
    float disappeared;
    int samples;
};

// ---- RGB dispersion: _Params = (dir x, dir y, strength, 1), _MaskMap.r gates the offset ----
// Red is read ahead along the direction and blue behind it; green and alpha stay.
struct RgbDispersion {
    explicit RgbDispersion(const ShaderInputs& in) : main(in.MainTexture()), mask(in.TextureOf(kMaskMap)) {
        const glm::vec4 p = in.Vector(kParams);
        along = glm::vec2(p.x, p.y) * p.z;
    }
    glm::vec4 operator()(const FragmentInput& f) const {
        // Without a mask the gate is 1, and times 1 the offset is itself.
        const glm::vec2 offset = mask.HasTexture() ? along * mask.Sample4(f.screenUv)[0] : along;
        const Float4 centre = main.Sample4(f.uv);
        return {main.Sample4(f.uv + offset)[0], centre[1], main.Sample4(f.uv - offset)[2], centre[3]};
    }
    TextureSampler main;
    TextureSampler mask;
    glm::vec2 along{0.0f};
};

// ---- meshes ----
// Lit by a fixed light from above, right and in front (towards -z): _BaseColor * (0.35 + 0.65 * max(n.l, 0)).
struct Lit {
    explicit Lit(const ShaderInputs& in)
        : base(in.Vector(kBaseColor, glm::vec4(1.0f))), light(glm::normalize(glm::vec3(0.4f, 0.8f, -0.45f))) {}
    glm::vec4 operator()(const FragmentInput& f) const {
        const float diffuse = std::max(glm::dot(glm::normalize(f.worldNormal), light), 0.0f);
        const float shade = 0.35f + 0.65f * diffuse;
        return {glm::vec3(base) * shade, base.a};
    }
    glm::vec4 base;
    glm::vec3 light;
};

// Shows the grabbed screen behind it, bent by the normal times _Distance, tinted by _BaseColor.
struct Refraction {
    explicit Refraction(const ShaderInputs& in)
        : tint(in.Vector(kBaseColor, glm::vec4(1.0f))), grab(in.TextureOf(kGrabTexture)),
          distance(in.Float(kDistance, 0.02f)) {}
    glm::vec4 operator()(const FragmentInput& f) const {
        const glm::vec2 bend = glm::vec2(f.worldNormal.x, f.worldNormal.y) * distance;
        const glm::vec4 behind = grab ? grab->Sample(f.screenUv + bend) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        return {glm::vec3(behind) * glm::vec3(tint), 1.0f};
    }
    glm::vec4 tint;
    const Texture* grab;
    float distance;
};

const int kBloomTexture = PropertyId("_BloomTexture");
const int kBloomParams = PropertyId("_BloomParams");
const int kBloomTint = PropertyId("_BloomTint");

// Keeps what lies above _BloomParams.x (the threshold), per channel.
struct BloomPrefilter {
    explicit BloomPrefilter(const ShaderInputs& in) : main(in.MainTexture()), threshold(in.Vector(kBloomParams).x) {}
    glm::vec4 operator()(const FragmentInput& f) const {
        const glm::vec4 c = ToVec4(main.Sample4(f.uv));
        return {glm::max(glm::vec3(c) - glm::vec3(threshold), glm::vec3(0.0f)), 1.0f};
    }
    TextureSampler main;
    float threshold;
};

// The source plus _BloomTexture times _BloomTint times _BloomParams.y (the intensity).
struct BloomComposite {
    explicit BloomComposite(const ShaderInputs& in)
        : main(in.MainTexture()), bloom(in.TextureOf(kBloomTexture)), tint(in.Vector(kBloomTint, glm::vec4(1.0f))),
          intensity(in.Vector(kBloomParams).y) {}
    glm::vec4 operator()(const FragmentInput& f) const {
        const glm::vec4 c = ToVec4(main.Sample4(f.uv));
        if (!bloom) return c;
        const glm::vec3 glow = glm::vec3(bloom->Sample(f.uv)) * tint * intensity;
        return {glm::vec3(c) + glow, c.a};
    }
    TextureSampler main;
    const Texture* bloom;
    glm::vec3 tint;
    float intensity;
};

template <class Kernel>
ShaderPass FullScreen(std::string name, BlendMode blend = BlendMode::Opaque) {
    return ShaderPass{std::move(name), {}, PrepareKernel<Kernel>, blend};
}

template <class Kernel>
ShaderPass Tagged(std::string name, std::string drawTag, BlendMode blend) {
    return ShaderPass{std::move(name), {{"DrawTag", std::move(drawTag)}}, PrepareKernel<Kernel>, blend};
}

}  // namespace

// Each line: the shader name and what its passes do (see the functions above).
void RegisterReferenceShaders(const std::function<void(Shader)>& add) {
    // Copies _MainTex.
    add(Shader("Hidden/Platform/Copy", {FullScreen<Copy>("Copy")}));
    // 9-tap Gaussian along x (pass 0) and y (pass 1), step _Params.xy * _Params.z.
    add(Shader("Hidden/_Zent/PostProcessing/GaussianBlur",
               {FullScreen<GaussianHorizontal>("Horizontal"), FullScreen<GaussianVertical>("Vertical")}));
    // 7 taps along "offsets".xy, weights 0.40, 0.15, 0.10, 0.05.
    add(Shader("PostEffect/SeparableGlassBlur", {FullScreen<GlassBlur>("Blur")}));
    // Average of _Params0.z taps towards centre _Params0.xy, step _Params0.w; _Params1.x fades it out.
    add(Shader("Hidden/_Zent/PostProcessing/RadialBlur", {FullScreen<RadialBlur>("Radial")}));
    // Red read at +_Params.xy * _Params.z, blue at minus that, gated by _MaskMap.r.
    add(Shader("Hidden/_Zent/PostProcessing/RgbDispersion", {FullScreen<RgbDispersion>("Dispersion")}));
    // _BaseColor lit by a fixed light; opaque, and alpha-blended in the transparent queue.
    add(Shader("Platform/Lit", {Tagged<Lit>("Forward", "Forward", BlendMode::Opaque)}));
    add(Shader("Platform/LitTransparent", {Tagged<Lit>("Forward", "Forward", BlendMode::AlphaBlend)}, 3000));
    // The grabbed screen behind the surface, bent by its normal, tinted by _BaseColor.
    add(Shader("Platform/Refraction", {Tagged<Refraction>("Refraction", "RefractionObjects", BlendMode::Opaque)}, 3000));
    // The pipeline's bloom: threshold (pass 0) and composite (pass 1).
    add(Shader("Hidden/Platform/Bloom", {FullScreen<BloomPrefilter>("Prefilter"), FullScreen<BloomComposite>("Composite")}));
}

}  // namespace Platform::Render
