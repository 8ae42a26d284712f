#pragma once
// Base of the camera effects. A post owns one pass and adds it, at event
// 600 + orderOffset, to every camera tagged "MainCamera" just before that
// camera renders (the post need not sit on that camera). Field changes reach
// the pass only through Refresh (or the first frame).
//
//   first frame: a new pass (an earlier one is disposed first), then Setup
//   Refresh:     a pass if there is none, then Setup
//   Setup:       the pass event, then DoSetup (the post's fields into the pass)
//   enabled:     listening to the pipeline's begin-camera event; disabled: not
//   destroyed:   the pass is disposed
// Runs in edit mode too.

#include <memory>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/RenderPipeline.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/SceneFields.h"
#include "Platform/Render/CameraRenderer.h"
#include "Runtime/_Common/ZentConst.h"

namespace ZentFrame::Rendering::EffectPost {

template <class TPass>
class BaseEffectPost : public Platform::Engine::Component {
public:
    static constexpr bool OnePerObject = true;

    // Added to 600 to give the pass event; the editor offers -10 to 10.
    int orderOffset = 0;

    bool RunInEditMode() const override { return true; }

    void Refresh() {
        if (!Pass) Initialize();
        Setup();
    }

    // The pass as the last Setup left it; nullptr before the first frame or Refresh.
    const TPass* CurrentPass() const { return Pass.get(); }

    void Start() override {
        if (Pass) Pass->Dispose();  // a Refresh before the first frame made one already
        Initialize();
        Setup();
    }

    void OnEnable() override {
        Platform::Render::RenderPipeline::Current().beginCamera.Add(this, &BaseEffectPost::OnBeginCamera);
    }

    void OnDisable() override {
        if (auto* engine = Platform::Engine::Engine::CurrentOrNull()) {
            if (auto* pipeline = engine->FindService<Platform::Render::RenderPipeline>()) {
                pipeline->beginCamera.Remove(this, &BaseEffectPost::OnBeginCamera);
            }
        }
    }

    void OnDestroy() override {
        if (Pass) Pass->Dispose();
    }

    // Scene fields: orderOffset, then the post's own (ReadFields).
    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext&) override {
        Platform::Render::SceneFields::Read(fields, TypeName(), "orderOffset", orderOffset);
        ReadFields(fields);
    }

protected:
    virtual void Initialize() = 0;
    virtual void DoSetup() = 0;
    virtual void ReadFields(const nlohmann::json&) {}

    std::unique_ptr<TPass> Pass;

private:
    void Setup() {
        Pass->renderPassEvent = Common::ZentConst::RenderPassOrder::POST + orderOffset;
        DoSetup();
    }

    void OnBeginCamera(Platform::Render::RenderContext&, Platform::Render::Camera& cam) {
        if (!Pass || !cam.gameObject().CompareTag("MainCamera")) return;
        cam.renderer().Enqueue(*Pass);
    }
};

}  // namespace ZentFrame::Rendering::EffectPost
