// The shaders this platform provides, written as C++ fragment functions. They
// are the platform's own definitions of what each shader name does; the
// property names are the ones the effects set.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "Platform/Render/Shader.h"
#include "Platform/Render/PropertyId.h"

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

glm::vec4 SampleMain(const ShaderInputs& in, glm::vec2 uv) {
    const Texture* main = in.MainTexture();
    return main ? main->Sample(uv) : glm::vec4(0.0f);
}

// ---- copy ----
glm::vec4 Copy(const ShaderInputs& in, const FragmentInput& f) { return SampleMain(in, f.uv); }

// ---- Gaussian blur, 9 taps along one axis; _Params = (1/width, 1/height, spread, 0) ----
constexpr std::array<float, 5> kGaussWeights{0.2270270f, 0.1945946f, 0.1216216f, 0.0540540f, 0.0162162f};

glm::vec4 GaussianAlong(const ShaderInputs& in, const FragmentInput& f, glm::vec2 axis) {
    const glm::vec4 params = in.Vector(kParams, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    const glm::vec2 step = glm::vec2(params.x, params.y) * params.z * axis;
    glm::vec4 sum = SampleMain(in, f.uv) * kGaussWeights[0];
    for (int i = 1; i < 5; ++i) {
        const glm::vec2 offset = step * static_cast<float>(i);
        sum += (SampleMain(in, f.uv + offset) + SampleMain(in, f.uv - offset)) * kGaussWeights[i];
    }
    return sum;
}
glm::vec4 GaussianHorizontal(const ShaderInputs& in, const FragmentInput& f) {
    return GaussianAlong(in, f, {1.0f, 0.0f});
}
glm::vec4 GaussianVertical(const ShaderInputs& in, const FragmentInput& f) {
    return GaussianAlong(in, f, {0.0f, 1.0f});
}

// ---- separable glass blur: 7 taps along "offsets".xy (uv units), weights 0.40, 0.15, 0.10, 0.05 ----
glm::vec4 GlassBlur(const ShaderInputs& in, const FragmentInput& f) {
    const glm::vec4 offsets = in.Vector(kOffsets);
    const glm::vec2 step(offsets.x, offsets.y);
    constexpr std::array<float, 4> weights{0.40f, 0.15f, 0.10f, 0.05f};
    glm::vec4 sum = SampleMain(in, f.uv) * weights[0];
    for (int i = 1; i < 4; ++i) {
        const glm::vec2 offset = step * static_cast<float>(i);
        sum += (SampleMain(in, f.uv + offset) + SampleMain(in, f.uv - offset)) * weights[i];
    }
    return sum;
}

// ---- radial blur: _Params0 = (centre x, centre y, samples, strength), _Params1.x = disappeared ----
// Averages `samples` taps on the line from the pixel towards the centre, each
// `strength` times the distance further; `disappeared` fades back to the source.
glm::vec4 RadialBlur(const ShaderInputs& in, const FragmentInput& f) {
    const glm::vec4 p0 = in.Vector(kParams0);
    const float disappeared = std::clamp(in.Vector(kParams1).x, 0.0f, 1.0f);
    const glm::vec4 source = SampleMain(in, f.uv);
    const int samples = static_cast<int>(p0.z);
    if (samples <= 0) return source;
    const glm::vec2 towardsCentre = (glm::vec2(p0.x, p0.y) - f.uv) * p0.w;
    // The first tap lies on the pixel itself, which is the source already read (unless the
    // step is not finite, when it is read where the step sends it).
    const glm::vec2 firstTap = f.uv + towardsCentre * 0.0f;
    glm::vec4 sum(0.0f);
    sum += firstTap == f.uv ? source : SampleMain(in, firstTap);
    for (int i = 1; i < samples; ++i) sum += SampleMain(in, f.uv + towardsCentre * static_cast<float>(i));
    const glm::vec4 blurred = sum / static_cast<float>(samples);
    return blurred + (source - blurred) * disappeared;
}

// ---- RGB dispersion: _Params = (dir x, dir y, strength, 1), _MaskMap.r gates the offset ----
// Red is read ahead along the direction and blue behind it; green and alpha stay.
glm::vec4 RgbDispersion(const ShaderInputs& in, const FragmentInput& f) {
    const glm::vec4 p = in.Vector(kParams);
    const Texture* mask = in.TextureOf(kMaskMap);
    const float gate = mask ? mask->Sample(f.screenUv).r : 1.0f;
    const glm::vec2 offset = glm::vec2(p.x, p.y) * p.z * gate;
    const glm::vec4 centre = SampleMain(in, f.uv);
    return {SampleMain(in, f.uv + offset).r, centre.g, SampleMain(in, f.uv - offset).b, centre.a};
}

// ---- meshes ----
// Lit by a fixed light from above, right and in front (towards -z): _BaseColor * (0.35 + 0.65 * max(n.l, 0)).
glm::vec4 Lit(const ShaderInputs& in, const FragmentInput& f) {
    const glm::vec4 base = in.Vector(kBaseColor, glm::vec4(1.0f));
    const glm::vec3 light = glm::normalize(glm::vec3(0.4f, 0.8f, -0.45f));
    const float diffuse = std::max(glm::dot(glm::normalize(f.worldNormal), light), 0.0f);
    const float shade = 0.35f + 0.65f * diffuse;
    return {glm::vec3(base) * shade, base.a};
}

// Shows the grabbed screen behind it, bent by the normal times _Distance, tinted by _BaseColor.
glm::vec4 Refraction(const ShaderInputs& in, const FragmentInput& f) {
    const glm::vec4 tint = in.Vector(kBaseColor, glm::vec4(1.0f));
    const Texture* grab = in.TextureOf(kGrabTexture);
    const glm::vec2 bend = glm::vec2(f.worldNormal.x, f.worldNormal.y) * in.Float(kDistance, 0.02f);
    const glm::vec4 behind = grab ? grab->Sample(f.screenUv + bend) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return {glm::vec3(behind) * glm::vec3(tint), 1.0f};
}


const int kBloomTexture = PropertyId("_BloomTexture");
const int kBloomParams = PropertyId("_BloomParams");
const int kBloomTint = PropertyId("_BloomTint");

// Keeps what lies above _BloomParams.x (the threshold), per channel.
glm::vec4 BloomPrefilter(const ShaderInputs& in, const FragmentInput& f) {
    const glm::vec4 c = SampleMain(in, f.uv);
    const float threshold = in.Vector(kBloomParams).x;
    return {glm::max(glm::vec3(c) - glm::vec3(threshold), glm::vec3(0.0f)), 1.0f};
}

// The source plus _BloomTexture times _BloomTint times _BloomParams.y (the intensity).
glm::vec4 BloomComposite(const ShaderInputs& in, const FragmentInput& f) {
    const glm::vec4 c = SampleMain(in, f.uv);
    const Texture* bloom = in.TextureOf(kBloomTexture);
    if (!bloom) return c;
    const glm::vec3 glow = glm::vec3(bloom->Sample(f.uv)) * glm::vec3(in.Vector(kBloomTint, glm::vec4(1.0f))) *
                           in.Vector(kBloomParams).y;
    return {glm::vec3(c) + glow, c.a};
}

ShaderPass FullScreen(std::string name, FragmentFunction fragment, BlendMode blend = BlendMode::Opaque) {
    return ShaderPass{std::move(name), {}, fragment, blend};
}

ShaderPass Tagged(std::string name, std::string drawTag, FragmentFunction fragment, BlendMode blend) {
    return ShaderPass{std::move(name), {{"DrawTag", std::move(drawTag)}}, fragment, blend};
}

}  // namespace

// Each line: the shader name and what its passes do (see the functions above).
void RegisterReferenceShaders(const std::function<void(Shader)>& add) {
    // Copies _MainTex.
    add(Shader("Hidden/Platform/Copy", {FullScreen("Copy", Copy)}));
    // 9-tap Gaussian along x (pass 0) and y (pass 1), step _Params.xy * _Params.z.
    add(Shader("Hidden/_Zent/PostProcessing/GaussianBlur",
               {FullScreen("Horizontal", GaussianHorizontal), FullScreen("Vertical", GaussianVertical)}));
    // 7 taps along "offsets".xy, weights 0.40, 0.15, 0.10, 0.05.
    add(Shader("PostEffect/SeparableGlassBlur", {FullScreen("Blur", GlassBlur)}));
    // Average of _Params0.z taps towards centre _Params0.xy, step _Params0.w; _Params1.x fades it out.
    add(Shader("Hidden/_Zent/PostProcessing/RadialBlur", {FullScreen("Radial", RadialBlur)}));
    // Red read at +_Params.xy * _Params.z, blue at minus that, gated by _MaskMap.r.
    add(Shader("Hidden/_Zent/PostProcessing/RgbDispersion", {FullScreen("Dispersion", RgbDispersion)}));
    // _BaseColor lit by a fixed light; opaque, and alpha-blended in the transparent queue.
    add(Shader("Platform/Lit", {Tagged("Forward", "Forward", Lit, BlendMode::Opaque)}));
    add(Shader("Platform/LitTransparent", {Tagged("Forward", "Forward", Lit, BlendMode::AlphaBlend)}, 3000));
    // The grabbed screen behind the surface, bent by its normal, tinted by _BaseColor.
    add(Shader("Platform/Refraction", {Tagged("Refraction", "RefractionObjects", Refraction, BlendMode::Opaque)}, 3000));
    // The pipeline's bloom: threshold (pass 0) and composite (pass 1).
    add(Shader("Hidden/Platform/Bloom", {FullScreen("Prefilter", BloomPrefilter), FullScreen("Composite", BloomComposite)}));
}

}  // namespace Platform::Render
