#include "Platform/Render/RendererStages.h"

#include <algorithm>

#include "Platform/Render/ScriptableRenderContext.h"
#include "Platform/Render/ScriptableRenderer.h"
#include "Platform/Render/Volume.h"

namespace Platform::Render::Detail {

DrawObjectsStage::DrawObjectsStage(bool opaque) : opaque_(opaque) {
    renderPassEvent = opaque ? RenderPassEvent::BeforeRenderingOpaques : RenderPassEvent::BeforeRenderingTransparents;
}

void DrawObjectsStage::Execute(ScriptableRenderContext& context, RenderingData& renderingData) {
    const auto drawing = CreateDrawingSettings({{"UniversalForward"}, {"SRPDefaultUnlit"}}, renderingData,
                                               opaque_ ? SortingCommonOpaque : SortingCommonTransparent);
    FilteringSettings filter;
    filter.renderQueueRange = opaque_ ? RenderQueueRange::opaque() : RenderQueueRange::transparent();
    context.DrawRenderers(renderingData.cullResults, drawing, filter);
}

BloomStage::BloomStage()
    : bloom_(Material::Create(Shader::Find("Hidden/Platform/Bloom"))),
      blur_(Material::Create(Shader::Find("Hidden/_Zent/PostProcessing/GaussianBlur"))) {
    renderPassEvent = RenderPassEvent::BeforeRenderingPostProcessing + 10;
}

void BloomStage::Execute(ScriptableRenderContext& context, RenderingData& renderingData) {
    const Bloom settings = Volume::ResolveBloom();
    ScriptableRenderer& renderer = *renderingData.cameraData.renderer;
    const auto& front = renderer.cameraColorTargetHandle();
    if (settings.intensity.value <= 0.0f || !bloom_ || !blur_ || !front || !front->HasTexture()) return;

    RenderTextureDescriptor half = renderingData.cameraData.cameraTargetDescriptor;
    half.width = std::max(1, half.width / 2);
    half.height = std::max(1, half.height / 2);
    half.colorFormat = TextureFormat::ARGBHalf;
    ReAllocateIfNeeded(bright_, half, {FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, "_BloomBright"});
    ReAllocateIfNeeded(blurred_, half, {FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 0.0f, "_BloomBlur"});

    const Math::Color tint = settings.tint.value;
    buffer_.Clear();
    bloom_->SetVector("_BloomParams", {settings.threshold.value, settings.intensity.value, 0.0f, 0.0f});
    bloom_->SetVector("_BloomTint", {tint.r, tint.g, tint.b, tint.a});
    bloom_->SetTexture("_BloomTexture", bright_->rt());
    buffer_.Blit(front, bright_, *bloom_, 0);
    blur_->SetVector("_Params", {1.0f / static_cast<float>(half.width), 1.0f / static_cast<float>(half.height),
                                 1.0f + settings.scatter.value * 2.0f, 0.0f});
    buffer_.Blit(bright_, blurred_, *blur_, 0);
    buffer_.Blit(blurred_, bright_, *blur_, 1);
    buffer_.Blit(front, renderer.GetCameraColorBackBuffer(buffer_), *bloom_, 1);
    renderer.SwapColorBuffer(buffer_);
    context.ExecuteCommandBuffer(buffer_);
}

}  // namespace Platform::Render::Detail
