/*
 * Runs one camera's frame from start to finish. RenderCamera has PrepareTargets size and clear the
 * colour and depth buffers, merges the renderer's own stages with the queued passes, records their
 * set-up into one command buffer, submits it and then executes them. The targets belong to the
 * renderer and carry over from one camera to the next, so they must be prepared again before each
 * camera draws. Swaps move textures between the two colour handles rather than the handles
 * themselves, which is why the final copy can always read the front one.
 */
#include "Platform/Render/CameraRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Render/Camera.h"
#include "Platform/Render/RendererStages.h"
#include "Platform/Render/RenderContext.h"

namespace Platform::Render {

CameraRenderer::CameraRenderer() {
    ownStages_.push_back(std::make_unique<Detail::DrawObjectsStage>(true));
    ownStages_.push_back(std::make_unique<Detail::DrawObjectsStage>(false));
    ownStages_.push_back(std::make_unique<Detail::BloomStage>());
    setupBuffer_ = std::make_shared<CommandBuffer>("RendererSetup");
}

CameraRenderer::~CameraRenderer() {
    for (auto& [kind, feature] : features_) feature->Dispose();
}

// The duplicate check comes before Create, so a rejected feature is destroyed without having been
// created. Storing comes last: if Create throws, the list is unchanged.
void CameraRenderer::Install(std::unique_ptr<PipelineFeature> feature, std::type_index kind) {
    for (const auto& entry : features_) {
        if (entry.first == kind) throw std::logic_error("a renderer holds at most one feature of each kind");
    }
    feature->Create();
    features_.emplace_back(kind, std::move(feature));
}

// A feature this renderer does not hold is ignored. Otherwise the erase destroys it, so the
// caller's reference is dangling afterwards.
void CameraRenderer::RemoveFeature(PipelineFeature& feature) {
    auto it = std::find_if(features_.begin(), features_.end(),
                           [&feature](const auto& entry) { return entry.second.get() == &feature; });
    if (it == features_.end()) return;
    it->second->Dispose();
    features_.erase(it);
}

std::vector<PipelineFeature*> CameraRenderer::Features() const {
    std::vector<PipelineFeature*> list;
    for (const auto& entry : features_) list.push_back(entry.second.get());
    return list;
}

void CameraRenderer::Enqueue(PipelinePass& pass) { queue_.push_back(&pass); }

void CameraRenderer::SwapCameraColor(CommandBuffer& buffer) {
    // The handles are captured by value, so the command keeps them alive until it runs; the
    // textures change places at execution, not at recording.
    buffer.Add([front = colorFront_, back = colorBack_](CommandContext&) {
        if (front && back) front->SwapTextureWith(*back);
        return std::string("SwapCameraColor");
    });
}

void CameraRenderer::PrepareTargets(const Camera& camera, const RenderingData& renderingData, RowWorkers* workers) {
    const RenderTargetDescriptor& descriptor = renderingData.cameraData.cameraTargetDescriptor;
    if (descriptor.width <= 0 || descriptor.height <= 0) {
        // The handles stay (passes may test them) but hold no texture.
        if (!colorFront_) colorFront_ = std::make_shared<RenderTarget>(nullptr, "_CameraColorA");
        if (!colorBack_) colorBack_ = std::make_shared<RenderTarget>(nullptr, "_CameraColorB");
        // Drops textures left by an earlier camera, so the HasTexture test before the final copy
        // fails for this one. The depth buffer keeps its former size and contents.
        colorFront_->Release();
        colorBack_->Release();
        return;
    }
    const RenderTargetSettings a{FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, "_CameraColorA"};
    RenderTargetSettings b = a;
    b.name = "_CameraColorB";
    // A swap leaves the two handles' names as they were; only the textures move.
    ReallocateIfNeeded(colorFront_, descriptor, a);
    ReallocateIfNeeded(colorBack_, descriptor, b);
    // Either branch leaves every depth at 1, since Resize refills the array too.
    if (depth_.width() != descriptor.width || depth_.height() != descriptor.height) {
        depth_.Resize(descriptor.width, descriptor.height);
    } else {
        depth_.Clear();
    }
    colorFront_->rt()->Fill(camera.backgroundColor, workers);
}

void CameraRenderer::RenderCamera(RenderContext& context, RenderingData& renderingData) {
    Camera& camera = *renderingData.cameraData.camera;
    renderingData.cameraData.renderer = this;
    PrepareTargets(camera, renderingData, context.workers());
    context.SetCameraTarget(colorFront_, &depth_,
                            renderingData.cameraData.projectionMatrix * renderingData.cameraData.viewMatrix);

    std::vector<PipelinePass*> ordered;
    for (const auto& stage : ownStages_) ordered.push_back(stage.get());
    ordered.insert(ordered.end(), queue_.begin(), queue_.end());
    // Emptied before set-up starts: the sorted copy drives this camera, and a pass enqueued from
    // here on waits for the next one.
    queue_.clear();
    // Stability settles ties: a queued pass at event 250 runs after the opaque stage at 250 and
    // before the transparent stage at 450.
    std::stable_sort(ordered.begin(), ordered.end(), [](const PipelinePass* a, const PipelinePass* b) {
        return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
    });

    setupBuffer_->Clear();
    for (PipelinePass* pass : ordered) pass->SetUpForCamera(*setupBuffer_, renderingData);
    // One submit for all passes, so every set-up command has been handed over before the first
    // Execute.
    context.Submit(*setupBuffer_);
    for (PipelinePass* pass : ordered) pass->Execute(context, renderingData);

    if (colorFront_->HasTexture()) {
        auto output = camera.OutputImage();
        // The output texture is reused while its size matches, so holders of it see the new image;
        // a size change gives the camera a new texture.
        if (!output || output->width() != colorFront_->rt()->width() ||
            output->height() != colorFront_->rt()->height()) {
            output = std::make_shared<Texture>(colorFront_->rt()->width(), colorFront_->rt()->height(),
                                               TextureFormat::ARGB32, camera.Name());
            camera.SetOutputImage(output);
        }
        output->SetPixels(colorFront_->rt()->Pixels(), context.workers());
        context.trace().Add("FinalBlit " + DescribeTarget(*colorFront_) + " -> " + camera.Name());
    }
}

}  // namespace Platform::Render
