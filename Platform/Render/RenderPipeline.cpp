/*
 * Hooks camera rendering into the engine's frame and drives each camera from its begin event to
 * its renderer. RenderAll gathers the active cameras, orders them by depth and hands them to
 * RenderCamera, which opens a fresh context over the pipeline's global textures, trace and
 * workers. Those three are shared by all cameras, so what one camera sets globally is there for
 * the next.
 */
#include "Platform/Render/RenderPipeline.h"

#include <algorithm>
#include <vector>

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/RenderContext.h"

namespace Platform::Render {

RenderPipeline::RenderPipeline(Engine::Engine& engine) : engine_(engine) {
    stage_ = engine_.AddFrameStage(Engine::FrameStage::Render, [this] { RenderAll(); });
}

// The registered stage captures this, so it must be removed before the pipeline goes away.
RenderPipeline::~RenderPipeline() { engine_.RemoveFrameStage(stage_); }

RenderPipeline& RenderPipeline::Current() { return Engine::Engine::Current().Service<RenderPipeline>(); }

void RenderPipeline::RenderAll() {
    std::vector<Camera*> cameras;
    for (const auto& camera : Engine::FindObjectsOfType<Camera>()) {
        if (camera && camera->isActiveAndEnabled()) cameras.push_back(camera.Get());
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) {
        // Caught per camera, so one that throws is logged and the remaining cameras still render.
        try {
            RenderCamera(*camera);
        } catch (const std::exception& error) {
            Engine::Log::Error("[Render] camera \"" + camera->Name() + "\" failed: " + error.what());
        }
    }
}

namespace {
// Takes a snapshot of the camera's size, matrices and visible renderers for this one rendering.
// Visibility is decided by layer alone, with no test against the view volume: a cullingMask of 5
// admits layers 0 and 2.
RenderingData MakeRenderingData(Camera& camera, CameraRenderer& renderer) {
    RenderingData data;
    data.cameraData.camera = &camera;
    data.cameraData.cameraType = camera.cameraType;
    data.cameraData.renderer = &renderer;
    data.cameraData.cameraTargetDescriptor.width = camera.pixelWidth();
    data.cameraData.cameraTargetDescriptor.height = camera.pixelHeight();
    data.cameraData.cameraTargetDescriptor.colorFormat = TextureFormat::ARGBHalf;
    data.cameraData.viewMatrix = camera.worldToCameraMatrix();
    data.cameraData.projectionMatrix = camera.projectionMatrix();
    for (const auto& renderer : Engine::FindObjectsOfType<MeshRenderer>()) {
        if (renderer && renderer->isActiveAndEnabled() &&
            (camera.cullingMask & (1 << renderer->gameObject().Layer())) != 0) {
            data.cullResults.visibleRenderers.push_back(renderer.Get());
        }
    }
    return data;
}
}  // namespace

void RenderPipeline::RenderCamera(Camera& camera) {
    RenderContext context(globals_, trace_, &workers_);
    trace_.Add("BeginCamera " + camera.Name());
    // Handlers of beginCamera may destroy the camera, so this reference is checked before the
    // camera is touched again.
    const Engine::Ref<Camera> alive(camera);
    beginCamera.Invoke(context, camera);
    if (!alive) return;
    CameraRenderer& renderer = camera.renderer();
    // Built after beginCamera, so changes the handlers make to the camera or to the scene's
    // renderers count in this rendering.
    RenderingData data = MakeRenderingData(camera, renderer);
    for (PipelineFeature* feature : renderer.Features()) {
        if (feature->isActive) feature->AddPasses(renderer, data);
    }
    renderer.RenderCamera(context, data);
}

}  // namespace Platform::Render
