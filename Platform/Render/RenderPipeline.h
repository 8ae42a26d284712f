#pragma once
// RenderPipeline: the engine's render stage (a per-engine service, made when
// the first camera wakes). Every frame it renders each enabled camera, in
// ascending depth (ties in creation order):
//   1. beginCamera runs with the context and the camera
//   2. the camera's renderer asks each active feature for its passes
//   3. the renderer renders the camera (see CameraRenderer.h)
// Every command executed lands in trace() as one line. Global textures
// (SetGlobalTexture) live here and persist from frame to frame. The
// pipeline's row workers share the rows of its full-screen work; they live
// as long as the pipeline.

#include <cstdint>

#include "Platform/Engine/Delegate.h"
#include "Platform/Render/GlobalTextures.h"
#include "Platform/Render/RenderTrace.h"
#include "Platform/Render/CameraRenderer.h"
#include "Platform/Render/RowWorkers.h"

namespace Platform::Engine {
class Engine;
}

namespace Platform::Render {

class Camera;
class RenderContext;

// Handlers subscribe by (target, method) and leave the same way.
using CameraEvent = Engine::Delegate<void(RenderContext&, Camera&)>;

class RenderPipeline {
public:
    explicit RenderPipeline(Engine::Engine& engine);
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    // The current engine's pipeline (made on first use).
    static RenderPipeline& Current();

    CameraEvent beginCamera;

    CameraRenderer& defaultRenderer() { return defaultRenderer_; }
    GlobalTextures& globals() { return globals_; }
    RenderTrace& trace() { return trace_; }
    RowWorkers& workers() { return workers_; }

    // Renders every enabled camera now (the render stage calls this each frame).
    void RenderAll();
    void RenderCamera(Camera& camera);

private:
    Engine::Engine& engine_;
    RowWorkers workers_;  // declared before the renderer, so it outlives the renderer's passes
    std::uint64_t stage_ = 0;
    CameraRenderer defaultRenderer_;
    GlobalTextures globals_;
    RenderTrace trace_;
};

}  // namespace Platform::Render
