/*
 * Gives each request its own render target, sized from the core's screen, and hands it to the
 * shared core, which fills it later.
 */
#include "Runtime/Gadgets/UIBlurCapturer/UIBlurCapturer.h"

#include <algorithm>

namespace ZentFrame::Gadgets::BlurCapturer {

using namespace Platform::Render;

void UIBlurCapturer::Capture(const std::string& name) {
    Release();
    _name = name;
    _core = UIBlurCapturerCore::Instance();
    UIBlurCapturerCore* core = _core.Get();
    // With no core, the old target is already released and GetTargetTexture returns nullptr.
    if (!core) return;
    Downsample = core->downsample;
    SetupTarget();
    core->Capture(_target);
}

void UIBlurCapturer::SetupTarget() {
    const UIBlurCapturerCore& core = *_core;
    // Masking keeps the shift within 0 to 31, where it is defined for int; downsample 3 turns 1920
    // into 240.
    const int shift = Downsample & 31;
    RenderTargetDescriptor descriptor;
    // A core that has not had its first frame knows no screen size yet: at least 1x1.
    descriptor.width = std::max(1, core.screenWidth >> shift);
    descriptor.height = std::max(1, core.screenHeight >> shift);
    descriptor.colorFormat = TextureFormat::ARGB32;
    _target = AllocateRenderTarget(descriptor, {FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, _name});
}

std::shared_ptr<Texture> UIBlurCapturer::GetTargetTexture() const {
    return _target ? _target->rt() : nullptr;
}

void UIBlurCapturer::Release() {
    // Released explicitly because the core may still share this pointer.
    if (_target) _target->Release();
    _target.reset();
}

}  // namespace ZentFrame::Gadgets::BlurCapturer
