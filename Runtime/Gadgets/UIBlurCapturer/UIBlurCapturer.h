#pragma once
// A consumer's handle on blurred UI backgrounds: each Capture releases the
// previous target, makes a new one named `name` (the core's screen size
// shifted right by its downsample) and asks the current core to fill it at
// the target camera's next render. Owns its target until Release, the next
// Capture, or its own end.

#include <memory>
#include <string>

#include "Platform/Engine/Ref.h"
#include "Platform/Render/RenderTarget.h"
#include "Platform/Render/Texture.h"
#include "Runtime/Gadgets/UIBlurCapturer/UIBlurCapturerCore.h"

namespace ZentFrame::Gadgets::BlurCapturer {

class UIBlurCapturer {
public:
    UIBlurCapturer() = default;
    ~UIBlurCapturer() { Release(); }
    UIBlurCapturer(const UIBlurCapturer&) = delete;
    UIBlurCapturer& operator=(const UIBlurCapturer&) = delete;

    void Capture(const std::string& name);
    // The held target's texture; nullptr when none is held.
    std::shared_ptr<Platform::Render::Texture> GetTargetTexture() const;
    void Release();

private:
    void SetupTarget();

    std::string _name;
    std::shared_ptr<Platform::Render::RenderTarget> _target;
    int Downsample = 3;
    Platform::Engine::Ref<UIBlurCapturerCore> _core;
};

}  // namespace ZentFrame::Gadgets::BlurCapturer
