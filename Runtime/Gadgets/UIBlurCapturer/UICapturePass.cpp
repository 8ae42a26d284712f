/*
 * Records a copy of the camera colour into the borrowed target, blurs it by bouncing between that
 * target and an intermediate of equal size, and submits the buffer itself. Setup must supply the
 * target before Execute runs. After Dispose the buffer is null and Execute does nothing.
 */
#include "Runtime/Gadgets/UIBlurCapturer/UICapturePass.h"

#include "Platform/Render/CommandBufferPool.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/CameraRenderer.h"
#include "Runtime/_Common/ZentConst.h"

namespace ZentFrame::Gadgets::BlurCapturer {

using namespace Platform::Render;
using Common::ZentConst;

UICapturePass::UICapturePass()
    : _cmd(CommandBufferPool::Get("CapturePass")), _material(Material::Create(ZentConst::Shaders::PostGaussianBlur())) {}

UICapturePass::~UICapturePass() {
    if (_cmd) CommandBufferPool::Release(_cmd);
}

void UICapturePass::Execute(RenderContext& context, RenderingData& renderingData) {
    if (!_cmd) return;
    // The buffer is reused, so commands from the previous run must go first.
    _cmd->Clear();
    const auto& source = renderingData.cameraData.renderer->CameraColor();
    if (!_target || !_target->HasTexture()) return;

    const Texture& texture = *_target->rt();
    RenderTargetDescriptor descriptor;
    descriptor.width = texture.width();
    descriptor.height = texture.height();
    descriptor.colorFormat = texture.format();
    ReallocateIfNeeded(_tempHandle, descriptor,
                       {FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, "BlurCapturerTemp"});

    // This copy comes first because the blur reads the target; with zero iterations or no material
    // it is the final image.
    _cmd->Blit(source, _target);
    if (_material) {
        for (int i = 0; i < _iteration; ++i) {
            _material->SetVector(ZentConst::ShaderProp::Params(),
                                 {1.0f / static_cast<float>(descriptor.width),
                                  1.0f / static_cast<float>(descriptor.height), _strength, 0.0f});
            _cmd->Blit(_target, _tempHandle, *_material, 0);
            // Each iteration ends back in the target, so the result lands there whatever the
            // count.
            _cmd->Blit(_tempHandle, _target, *_material, 1);
        }
    }
    context.Submit(*_cmd);
}

void UICapturePass::Dispose() {
    if (_tempHandle) _tempHandle->Release();
    _tempHandle.reset();
    if (_cmd) {
        CommandBufferPool::Release(_cmd);
        // Clearing the pointer stops the destructor from returning the buffer to the pool twice.
        _cmd.reset();
    }
}

}  // namespace ZentFrame::Gadgets::BlurCapturer
