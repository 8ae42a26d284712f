/*
 * Renders a camera by preparing its colour and depth targets, merging the renderer's own stages
 * with the queued passes, running them in event order and copying the front buffer to the camera's
 * output image. Features live here from AddFeature until removal or destruction, while queued
 * passes are borrowed and serve a single RenderCamera call. Commands that passes record share the
 * two colour handles, and a swap exchanges the textures inside them, so colorFront_ still leads to
 * the current image afterwards.
 */
#include "Platform/Render/ScriptableRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Render/Camera.h"
#include "Platform/Render/RendererStages.h"
#include "Platform/Render/ScriptableRenderContext.h"

namespace Platform::Render {

ScriptableRenderer::ScriptableRenderer() {
    ownStages_.push_back(std::make_unique<Detail::DrawObjectsStage>(true));
    ownStages_.push_back(std::make_unique<Detail::DrawObjectsStage>(false));
    ownStages_.push_back(std::make_unique<Detail::BloomStage>());
    setupBuffer_ = std::make_shared<CommandBuffer>("RendererSetup");
}

ScriptableRenderer::~ScriptableRenderer() {
    // Runs before any member is destroyed, so features are disposed while the stages and colour
    // handles still exist.
    for (auto& [kind, feature] : features_) feature->Dispose();
}

void ScriptableRenderer::AddFeature(std::unique_ptr<ScriptableRendererFeature> feature, std::type_index kind) {
    for (const auto& entry : features_) {
        if (entry.first == kind) throw std::logic_error("a renderer holds at most one feature of each kind");
    }
    // Reached only by a new kind, and the feature is stored only once Create returns, so features_
    // holds nothing uncreated.
    feature->Create();
    features_.emplace_back(kind, std::move(feature));
}

// Matches by address and ignores a feature this renderer does not hold. The erase destroys the
// feature, so the caller's reference dangles afterwards.
void ScriptableRenderer::RemoveRendererFeature(ScriptableRendererFeature& feature) {
    auto it = std::find_if(features_.begin(), features_.end(),
                           [&feature](const auto& entry) { return entry.second.get() == &feature; });
    if (it == features_.end()) return;
    it->second->Dispose();
    features_.erase(it);
}

std::vector<ScriptableRendererFeature*> ScriptableRenderer::rendererFeatures() const {
    std::vector<ScriptableRendererFeature*> list;
    for (const auto& entry : features_) list.push_back(entry.second.get());
    return list;
}

// Stores only the address: the pass must stay alive until RenderCamera has run it. A pass enqueued
// twice runs twice.
void ScriptableRenderer::EnqueuePass(ScriptableRenderPass& pass) { queue_.push_back(&pass); }

void ScriptableRenderer::SwapColorBuffer(CommandBuffer& buffer) {
    // The handles are captured when recording, but their textures change places only when the
    // buffer executes. Until then both handles still show the old images.
    buffer.Add([front = colorFront_, back = colorBack_](CommandContext&) {
        if (front && back) front->SwapTextureWith(*back);
        return std::string("SwapColorBuffer");
    });
}

void ScriptableRenderer::PrepareTargets(const Camera& camera, const RenderingData& renderingData) {
    const RenderTextureDescriptor& descriptor = renderingData.cameraData.cameraTargetDescriptor;
    if (descriptor.width <= 0 || descriptor.height <= 0) {
        // The handles stay (passes may test them) but hold no texture.
        if (!colorFront_) colorFront_ = std::make_shared<RTHandle>(nullptr, "_CameraColorAttachmentA");
        if (!colorBack_) colorBack_ = std::make_shared<RTHandle>(nullptr, "_CameraColorAttachmentB");
        // Drops what an earlier camera left, so RenderCamera finds no texture and skips the final
        // copy.
        colorFront_->Release();
        colorBack_->Release();
        return;
    }
    const RTHandleSettings a{FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, "_CameraColorAttachmentA"};
    RTHandleSettings b = a;
    b.name = "_CameraColorAttachmentB";
    // A swap leaves the two handles' names as they were; only the textures move.
    ReAllocateIfNeeded(colorFront_, descriptor, a);
    ReAllocateIfNeeded(colorBack_, descriptor, b);
    if (depth_.width() != descriptor.width || depth_.height() != descriptor.height) {
        depth_.Resize(descriptor.width, descriptor.height);
    } else {
        // A buffer of the same size still holds the previous camera's depth, which would hide this
        // camera's surfaces.
        depth_.Clear();
    }
    // Only the front buffer is filled. A pass that swaps must first write every pixel of the back
    // one.
    colorFront_->rt()->Fill(camera.backgroundColor);
}

void ScriptableRenderer::RenderCamera(ScriptableRenderContext& context, RenderingData& renderingData) {
    Camera& camera = *renderingData.cameraData.camera;
    renderingData.cameraData.renderer = this;
    PrepareTargets(camera, renderingData);
    context.SetCameraTarget(colorFront_, &depth_,
                            renderingData.cameraData.projectionMatrix * renderingData.cameraData.viewMatrix);

    std::vector<ScriptableRenderPass*> ordered;
    for (const auto& stage : ownStages_) ordered.push_back(stage.get());
    ordered.insert(ordered.end(), queue_.begin(), queue_.end());
    // Emptied before any pass runs, so one enqueued during set-up or execution waits for the next
    // RenderCamera call.
    queue_.clear();
    // Stability settles ties: a queued pass at event 450 runs after the own transparent stage
    // (450) and before bloom (560).
    std::stable_sort(ordered.begin(), ordered.end(), [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) {
        return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
    });

    // The buffer is reused for every camera. All set-up commands execute before the first Execute,
    // so even the earliest pass can rely on what a later one set up.
    setupBuffer_->Clear();
    for (ScriptableRenderPass* pass : ordered) pass->OnCameraSetup(*setupBuffer_, renderingData);
    context.ExecuteCommandBuffer(*setupBuffer_);
    for (ScriptableRenderPass* pass : ordered) pass->Execute(context, renderingData);

    if (colorFront_->HasTexture()) {
        auto output = camera.OutputImage();
        if (!output || output->width() != colorFront_->rt()->width() ||
            output->height() != colorFront_->rt()->height()) {
            output = std::make_shared<Texture>(colorFront_->rt()->width(), colorFront_->rt()->height(),
                                               TextureFormat::ARGB32, camera.Name());
            camera.SetOutputImage(output);
        }
        // Reads the front handle after all swaps. An output made above is ARGB32, so SetPixels
        // rounds its colours to 8 bits.
        output->SetPixels(colorFront_->rt()->Pixels());
        context.trace().Add("FinalBlit " + DescribeTarget(*colorFront_) + " -> " + camera.Name());
    }
}

}  // namespace Platform::Render
