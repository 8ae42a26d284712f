#pragma once
// CameraRenderer: renders one camera at a time through its stages and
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
// Features are added once per kind (AddFeature<T>; a second one of a
// kind throws std::logic_error), created when added and disposed with the
// renderer.

#include <memory>
#include <typeindex>
#include <vector>

#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/DepthBuffer.h"
#include "Platform/Render/RenderTarget.h"
#include "Platform/Render/PipelinePass.h"
#include "Platform/Render/PipelineFeature.h"

namespace Platform::Render {

class Camera;
class RenderContext;

class CameraRenderer {
public:
    CameraRenderer();
    ~CameraRenderer();
    CameraRenderer(const CameraRenderer&) = delete;
    CameraRenderer& operator=(const CameraRenderer&) = delete;

    template <class T>
    T& AddFeature() {
        auto feature = std::make_unique<T>();
        T& added = *feature;
        Install(std::move(feature), typeid(T));
        return added;
    }
    void RemoveFeature(PipelineFeature& feature);
    std::vector<PipelineFeature*> Features() const;

    void Enqueue(PipelinePass& pass);
    // What is queued for the camera being prepared (tests).
    const std::vector<PipelinePass*>& QueuedPasses() const { return queue_; }

    // The front colour buffer of the camera being rendered.
    const std::shared_ptr<RenderTarget>& CameraColor() const { return colorFront_; }
    // The buffer behind it, for a pass that writes a full new image.
    const std::shared_ptr<RenderTarget>& CameraColorBack(CommandBuffer&) const { return colorBack_; }
    // Records the exchange of the two buffers: what was written to the back buffer becomes the camera colour.
    void SwapCameraColor(CommandBuffer& buffer);

    // Called by the pipeline for each camera.
    void RenderCamera(RenderContext& context, RenderingData& renderingData);

private:
    void Install(std::unique_ptr<PipelineFeature> feature, std::type_index kind);
    void PrepareTargets(const Camera& camera, const RenderingData& renderingData, RowWorkers* workers);

    std::vector<std::pair<std::type_index, std::unique_ptr<PipelineFeature>>> features_;
    std::vector<PipelinePass*> queue_;
    std::vector<std::unique_ptr<PipelinePass>> ownStages_;
    std::shared_ptr<RenderTarget> colorFront_;
    std::shared_ptr<RenderTarget> colorBack_;
    DepthBuffer depth_;
    std::shared_ptr<CommandBuffer> setupBuffer_;
};

}  // namespace Platform::Render
