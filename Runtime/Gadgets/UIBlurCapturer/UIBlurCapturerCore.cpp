/*
 * Holds at most one pending blur request and serves it from the pipeline's begin-camera event.
 * Capture stores the target and arms the flag; OnPassEvent waits for the matching camera,
 * configures the pass and enqueues it on that camera's renderer. Start must have created the pass
 * first, so a request made earlier stays armed until then.
 */
#include "Runtime/Gadgets/UIBlurCapturer/UIBlurCapturerCore.h"

#include "Platform/App/Application.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SceneLoadContext.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Render/SceneFields.h"
#include "Platform/Render/RenderPipeline.h"
#include "Platform/Render/CameraRenderer.h"

namespace ZentFrame::Gadgets::BlurCapturer {

using namespace Platform::Render;

void UIBlurCapturerCore::Awake() { instance_ = this; }

void UIBlurCapturerCore::Start() {
    screenWidth = Platform::App::Application::screenWidth();
    screenHeight = Platform::App::Application::screenHeight();
    SetupPass();
}

void UIBlurCapturerCore::SetupPass() {
    _pass = std::make_unique<UICapturePass>();
    _pass->renderPassEvent = PassEvent::AfterRenderingTransparents;
}

void UIBlurCapturerCore::OnEnable() {
    RenderPipeline::Current().beginCamera.Add(this, &UIBlurCapturerCore::OnPassEvent);
}

// Either the engine or the pipeline may be gone by now, so both are looked up and tested; OnEnable
// takes them for granted.
void UIBlurCapturerCore::OnDisable() {
    if (auto* engine = Platform::Engine::Engine::CurrentOrNull()) {
        if (auto* pipeline = engine->FindService<RenderPipeline>()) {
            pipeline->beginCamera.Remove(this, &UIBlurCapturerCore::OnPassEvent);
        }
    }
}

void UIBlurCapturerCore::OnDestroy() {
    if (_pass) _pass->Dispose();
}

void UIBlurCapturerCore::Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) {
    using SceneFields::Read;
    // An absent field leaves the current camera reference untouched.
    if (fields.is_object() && fields.contains("targetCamera")) {
        targetCamera = context.Component<Camera>(fields["targetCamera"]);
    }
    Read(fields, "UIBlurCapturerCore", "downsample", downsample);
    Read(fields, "UIBlurCapturerCore", "iteration", iteration);
    Read(fields, "UIBlurCapturerCore", "strength", strength);
}

void UIBlurCapturerCore::Capture(std::shared_ptr<RenderTarget> target) {
    _target = std::move(target);
    _capture = true;
}

void UIBlurCapturerCore::OnPassEvent(RenderContext&, Camera& cam) {
    // Returning here keeps the request armed, so other cameras rendering first do not use it up.
    if (!_capture || !_pass || !_target || &cam != targetCamera.Get()) return;
    // Iteration and strength are read now, so changes made after Capture still count.
    _pass->Setup(_target, iteration, strength);
    cam.renderer().Enqueue(*_pass);
    _capture = false;
}

ENGINE_REGISTER_COMPONENT(UIBlurCapturerCore, "UIBlurCapturerCore");

}  // namespace ZentFrame::Gadgets::BlurCapturer
