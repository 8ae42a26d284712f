/*
 * Implements the renderer's built-in passes: object drawing, which goes straight to the context,
 * and bloom, which records blits and submits them together. Bloom extracts into a half-size
 * target, blurs it through a second one and back, then combines it with the camera colour into the
 * back buffer and swaps. Its targets and command buffer persist between executions, so the buffer
 * is cleared before recording.
 */
#include "Platform/Render/RendererStages.h"

#include <algorithm>

#include "Platform/Render/RenderContext.h"
#include "Platform/Render/CameraRenderer.h"
#include "Platform/Render/Volume.h"

namespace Platform::Render::Detail {

DrawObjectsStage::DrawObjectsStage(bool opaque) : opaque_(opaque) {
    renderPassEvent = opaque ? PassEvent::BeforeRenderingOpaques : PassEvent::BeforeRenderingTransparents;
}

// Renderers need a pass tagged "Forward" to be drawn here. The opaque_ flag selects both the sort
// order and the queue range, so the two must change together.
void DrawObjectsStage::Execute(RenderContext& context, RenderingData& renderingData) {
    const auto drawing = CreateDrawingSettings({{"Forward"}}, renderingData,
                                               opaque_ ? SortingCommonOpaque : SortingCommonTransparent);
    FilteringSettings filter;
    filter.renderQueueRange = opaque_ ? RenderQueueRange::opaque() : RenderQueueRange::transparent();
    context.DrawRenderers(renderingData.cullResults, drawing, filter);
}

BloomStage::BloomStage()
    : bloom_(Material::Create(Shader::Find("Hidden/Platform/Bloom"))),
      blur_(Material::Create(Shader::Find("Hidden/_Zent/PostProcessing/GaussianBlur"))) {
    renderPassEvent = PassEvent::BeforeRenderingPostProcessing + 10;
}

void BloomStage::Execute(RenderContext& context, RenderingData& renderingData) {
    const Bloom settings = Volume::ResolveBloom();
    CameraRenderer& renderer = *renderingData.cameraData.renderer;
    const auto& front = renderer.CameraColor();
    // Leaves before allocating or recording anything, so with zero intensity the camera colour is
    // unchanged.
    if (settings.intensity.value <= 0.0f || !bloom_ || !blur_ || !front || !front->HasTexture()) return;

    RenderTargetDescriptor half = renderingData.cameraData.cameraTargetDescriptor;
    // 1920x1080 becomes 960x540; the lower bound keeps a one-pixel side from halving to 0.
    half.width = std::max(1, half.width / 2);
    half.height = std::max(1, half.height / 2);
    half.colorFormat = TextureFormat::ARGBHalf;
    ReallocateIfNeeded(bright_, half, {FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, "_BloomBright"});
    ReallocateIfNeeded(blurred_, half, {FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, "_BloomBlur"});

    const Math::Color tint = settings.tint.value;
    buffer_.Clear();
    bloom_->SetVector("_BloomParams", {settings.threshold.value, settings.intensity.value, 0.0f, 0.0f});
    bloom_->SetVector("_BloomTint", {tint.r, tint.g, tint.b, tint.a});
    // Set after the reallocation above, which may have replaced bright_ and its texture.
    bloom_->SetTexture("_BloomTexture", bright_->rt());
    buffer_.Blit(front, bright_, *bloom_, 0);
    // The first two values are the size of one texel of the half-size target, 1/960 and 1/540 for
    // a 1920x1080 camera. The third grows with scatter: 0.5 gives 2.
    blur_->SetVector("_Params", {1.0f / static_cast<float>(half.width), 1.0f / static_cast<float>(half.height),
                                 1.0f + settings.scatter.value * 2.0f, 0.0f});
    buffer_.Blit(bright_, blurred_, *blur_, 0);
    // The second blur pass writes back into bright_, the texture bound as _BloomTexture, so the
    // combine step below reads the blurred result.
    buffer_.Blit(blurred_, bright_, *blur_, 1);
    // The combine reads front, so it writes to the other camera buffer; the swap then makes that
    // result the current colour for later passes.
    buffer_.Blit(front, renderer.CameraColorBack(buffer_), *bloom_, 1);
    renderer.SwapCameraColor(buffer_);
    context.Submit(buffer_);
}

}  // namespace Platform::Render::Detail
