/*
 * Blurs the camera colour through two reduced targets and publishes the result as a global
 * texture. Setup stores the settings and the sampling offset, DoCameraSetup fits both targets to
 * the camera, and DoExecute records the blits and the publishing. The drawing uses _material_alt
 * alone.
 */
#include "Runtime/Rendering/Passes/BlurTexturePass.h"

#include <algorithm>

#include "Platform/App/Application.h"
#include "Platform/Render/CameraRenderer.h"
#include "Runtime/Rendering/Passes/ReducedTarget.h"

namespace ZentFrame::Rendering::RenderPass {

using namespace Platform::Render;
using Common::ZentConst;

namespace {
const int kOffsets = PropertyId("offsets");
}

BlurTexturePass::BlurTexturePass()
    : RenderBasePass("BlurTexturePass"),
      _material(Material::Create(ZentConst::Shaders::PostGaussianBlur())),
      _material_alt(Material::Create(ZentConst::Shaders::UIGaussianBlur())) {}

void BlurTexturePass::Setup(ZentConst::ResolutionScale scale, int iteration, float strength) {
    _resolutionScale = scale;
    _iteration = iteration;
    _strength = strength;
    const float k = _radius * 0.01f;
    const float width = static_cast<float>(Platform::App::Application::screenWidth());
    // At least 1, since the height is a divisor below.
    const float height = static_cast<float>(std::max(1, Platform::App::Application::screenHeight()));
    // Scaling y by the aspect gives equal pixel distances on both axes: at 1920x1080, 0.01 across
    // and about 0.0178 down are both 19.2 pixels.
    _offset = {k, k * (width / height), 0.0f, 0.0f};
}

void BlurTexturePass::DoCameraSetup(const RenderingData& renderingData) {
    RenderTargetDescriptor descriptor =
        ReducedTarget(renderingData.cameraData.cameraTargetDescriptor, _resolutionScale);
    descriptor.useMipMap = true;
    descriptor.autoGenerateMips = true;
    descriptor.mipCount = 2;
    ReallocateIfNeeded(_blurTarget, descriptor,
                       {FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, ZentConst::TextureNames::BlurTexture});
    // Same descriptor as the blur target, so the blits between the two keep one size.
    ReallocateIfNeeded(_tempTarget, descriptor,
                       {FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, "BlurTextureTemp"});
    if (_material) {
        _material->SetVector(ZentConst::ShaderProp::Params(),
                             {1.0f / static_cast<float>(descriptor.width), 1.0f / static_cast<float>(descriptor.height),
                              _strength, 0.0f});
    }
}

void BlurTexturePass::DoExecute(RenderContext&, RenderingData& renderingData) {
    if (!_blurTarget || !_tempTarget) return;
    const auto& source = renderingData.cameraData.renderer->CameraColor();
    if (_material_alt) {
        for (int i = 0; i < _iteration; ++i) {
            _material_alt->SetVector(kOffsets, _offset * 0.45f);
            // Only the first iteration reads the camera colour; later ones read the previous
            // result, so the blur builds up. Going through the temporary target means no blit
            // reads the texture it writes.
            _cmd->Blit(i == 0 ? source : _blurTarget, _tempTarget, *_material_alt, 0);
            _material_alt->SetVector(kOffsets, _offset * 0.95f);
            _cmd->Blit(_tempTarget, _blurTarget, *_material_alt, 0);
        }
    }
    _cmd->SetGlobalTexture(ZentConst::ShaderProp::BlurTex(), _blurTarget);
}

// Resetting the pointers makes DoExecute return early until DoCameraSetup allocates again.
void BlurTexturePass::DoDispose() {
    if (_blurTarget) _blurTarget->Release();
    if (_tempTarget) _tempTarget->Release();
    _blurTarget.reset();
    _tempTarget.reset();
}

}  // namespace ZentFrame::Rendering::RenderPass
