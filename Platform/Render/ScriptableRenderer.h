#pragma once
// ScriptableRenderer: renders one camera at a time through its stages and
// the passes enqueued for that camera. Per camera, in this order:
//   1. the camera colour target (two buffers, A in front, B behind) and the
//      depth buffer are sized to the camera; A is cleared to its background
//   2. every enqueued pass and the renderer's own stages are ordered by event
//      (stable: the own stages first, then passes in the order enqueued)
//   3. each one's set-up step, in that order; then each one's execution
//   4. the front buffer is copied to the camera's output image
//   5. the queue is emptied: passes are enqueued anew for every camera
// Own stages: opaque objects (event 250), transparent objects (450), bloom
// (560, from the global volumes' bloom). A camera whose pixel size is 0 has
// no colour texture: its passes are set up, and the stages draw nothing.
//
// Features are added once per kind (AddRendererFeature<T>; a second one of a
// kind throws std::logic_error), created when added and disposed with the
// renderer.

#include <memory>
#include <typeindex>
#include <vector>

#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/DepthBuffer.h"
#include "Platform/Render/RTHandle.h"
#include "Platform/Render/ScriptableRenderPass.h"
#include "Platform/Render/ScriptableRendererFeature.h"

namespace Platform::Render {

class Camera;
class ScriptableRenderContext;

class ScriptableRenderer {
public:
    ScriptableRenderer();
    ~ScriptableRenderer();
    ScriptableRenderer(const ScriptableRenderer&) = delete;
    ScriptableRenderer& operator=(const ScriptableRenderer&) = delete;

    template <class T>
    T& AddRendererFeature() {
        auto feature = std::make_unique<T>();
        T& added = *feature;
        AddFeature(std::move(feature), typeid(T));
        return added;
    }
    void RemoveRendererFeature(ScriptableRendererFeature& feature);
    std::vector<ScriptableRendererFeature*> rendererFeatures() const;

    void EnqueuePass(ScriptableRenderPass& pass);
    // What is queued for the camera being prepared (tests).
    const std::vector<ScriptableRenderPass*>& activePasses() const { return queue_; }

    // The front colour buffer of the camera being rendered.
    const std::shared_ptr<RTHandle>& cameraColorTargetHandle() const { return colorFront_; }
    // The buffer behind it, for a pass that writes a full new image.
    const std::shared_ptr<RTHandle>& GetCameraColorBackBuffer(CommandBuffer&) const { return colorBack_; }
    // Records the exchange of the two buffers: what was written to the back buffer becomes the camera colour.
    void SwapColorBuffer(CommandBuffer& buffer);

    // Called by the pipeline for each camera.
    void RenderCamera(ScriptableRenderContext& context, RenderingData& renderingData);

private:
    void AddFeature(std::unique_ptr<ScriptableRendererFeature> feature, std::type_index kind);
    void PrepareTargets(const Camera& camera, const RenderingData& renderingData);

    std::vector<std::pair<std::type_index, std::unique_ptr<ScriptableRendererFeature>>> features_;
    std::vector<ScriptableRenderPass*> queue_;
    std::vector<std::unique_ptr<ScriptableRenderPass>> ownStages_;
    std::shared_ptr<RTHandle> colorFront_;
    std::shared_ptr<RTHandle> colorBack_;
    DepthBuffer depth_;
    std::shared_ptr<CommandBuffer> setupBuffer_;
};

}  // namespace Platform::Render
