#pragma once
// Copies the camera colour into a borrowed target (a scaled copy) and blurs
// it there: per iteration, Gaussian pass 0 into an owned intermediate and
// pass 1 back. A target that is gone or holds no texture gets nothing, and
// nothing is submitted. Owns its pooled buffer ("CapturePass") and the
// intermediate "BlurCapturerTemp" until Dispose.

#include <memory>

#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/RenderTarget.h"
#include "Platform/Render/PipelinePass.h"

namespace ZentFrame::Gadgets::BlurCapturer {

class UICapturePass : public Platform::Render::PipelinePass {
public:
    UICapturePass();
    ~UICapturePass() override;
    UICapturePass(const UICapturePass&) = delete;
    UICapturePass& operator=(const UICapturePass&) = delete;

    void Setup(std::shared_ptr<Platform::Render::RenderTarget> rt, int iteration, float strength) {
        _target = std::move(rt);
        _iteration = iteration;
        _strength = strength;
    }

    void Execute(Platform::Render::RenderContext& context,
                 Platform::Render::RenderingData& renderingData) override;
    void Dispose();

    bool HoldsCommandBuffer() const { return _cmd != nullptr; }

private:
    std::shared_ptr<Platform::Render::CommandBuffer> _cmd;
    std::shared_ptr<Platform::Render::Material> _material;
    std::shared_ptr<Platform::Render::RenderTarget> _target;
    std::shared_ptr<Platform::Render::RenderTarget> _tempHandle;
    int _iteration = 0;
    float _strength = 0.0f;
};

}  // namespace ZentFrame::Gadgets::BlurCapturer
