#pragma once
// Takes one-shot blurred snapshots of `targetCamera`'s image. Capture arms
// one request; the next time that camera renders, the capture pass runs for
// it (after its transparent objects, before the camera effects) and the core
// is idle again. A second request before that render replaces the first.
//
// Instance is the last core to wake; a destroyed core reads as none. The
// screen size is taken once, on the first frame. Runs in edit mode too.

#include <memory>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/RenderTarget.h"
#include "Platform/Render/RenderContext.h"
#include "Runtime/Gadgets/UIBlurCapturer/UICapturePass.h"

namespace ZentFrame::Gadgets::BlurCapturer {

class UIBlurCapturerCore : public Platform::Engine::Component {
public:
    static constexpr bool OnePerObject = true;

    int screenWidth = 0;
    int screenHeight = 0;
    int downsample = 3;
    int iteration = 2;
    float strength = 2.0f;

    static UIBlurCapturerCore* Instance() { return instance_.Get(); }

    bool RunInEditMode() const override { return true; }
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Scene fields: targetCamera (a camera's or its object's id), downsample, iteration, strength.
    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) override;

    void Capture(std::shared_ptr<Platform::Render::RenderTarget> target);
    bool CaptureArmed() const { return _capture; }

    // A weak reference: a destroyed camera reads as none.
    void SetTargetCamera(Platform::Render::Camera* camera) { targetCamera = camera; }
    Platform::Render::Camera* TargetCamera() const { return targetCamera.Get(); }

private:
    void SetupPass();
    void OnPassEvent(Platform::Render::RenderContext& context, Platform::Render::Camera& cam);

    Platform::Engine::Ref<Platform::Render::Camera> targetCamera;
    std::unique_ptr<UICapturePass> _pass;
    std::shared_ptr<Platform::Render::RenderTarget> _target;
    bool _capture = false;

    inline static Platform::Engine::Ref<UIBlurCapturerCore> instance_;
};

}  // namespace ZentFrame::Gadgets::BlurCapturer
