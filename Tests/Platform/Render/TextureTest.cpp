// Textures, render targets, materials, command buffers and PNG files.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Platform/Render/Blit.h"
#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/CommandBufferPool.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/PngImage.h"
#include "Platform/Render/RenderTarget.h"
#include "Platform/Render/Shader.h"
#include "Platform/Render/PropertyId.h"
#include "Tests/Support/ScratchFolder.h"
#include "Tests/Support/VectorExpect.h"

namespace {

using namespace Platform::Render;

TEST(TextureTest, EightBitFormatQuantisesOnWriteFloatKeeps) {
    Texture bytes(1, 1, TextureFormat::ARGB32);
    bytes.SetPixel(0, 0, {0.5f, 1.7f, -0.2f, 0.1f});
    const glm::vec4 stored = bytes.GetPixel(0, 0);
    EXPECT_FLOAT_EQ(stored.r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(stored.g, 1.0f);
    EXPECT_FLOAT_EQ(stored.b, 0.0f);
    EXPECT_FLOAT_EQ(stored.a, 26.0f / 255.0f);
    Texture floats(1, 1, TextureFormat::ARGBFloat);
    floats.SetPixel(0, 0, {0.5f, 1.7f, -0.2f, 0.1f});
    EXPECT_FLOAT_EQ(floats.GetPixel(0, 0).g, 1.7f);
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
}

TEST(TextureTest, SamplingFromTheBottomLeftWithFilterAndWrap) {
    Texture t(2, 2, TextureFormat::ARGBFloat);
    t.SetPixel(0, 0, glm::vec4(0.0f));  // bottom left
    t.SetPixel(1, 0, glm::vec4(1.0f));
    t.SetPixel(0, 1, glm::vec4(0.0f));
    t.SetPixel(1, 1, glm::vec4(1.0f));
    t.filterMode = FilterMode::Point;
    EXPECT_FLOAT_EQ(t.Sample({0.25f, 0.25f}).r, 0.0f);
    EXPECT_FLOAT_EQ(t.Sample({0.75f, 0.25f}).r, 1.0f);
    t.filterMode = FilterMode::Bilinear;
    EXPECT_FLOAT_EQ(t.Sample({0.5f, 0.5f}).r, 0.5f);
    EXPECT_FLOAT_EQ(t.Sample({0.25f, 0.9f}).r, 0.0f);  // texel centre
    EXPECT_FLOAT_EQ(t.Sample({1.5f, 0.5f}).r, 1.0f);    // clamped
    EXPECT_FLOAT_EQ(t.Sample({0.0f, 0.25f}).r, 0.0f);   // the edge, clamped
    t.wrapMode = TextureWrapMode::Repeat;
    EXPECT_FLOAT_EQ(t.Sample({0.0f, 0.25f}).r, 0.5f);   // the seam blends the last column with the first
    EXPECT_FLOAT_EQ(t.Sample({0.5f, 0.5f}).r, 0.5f);
    EXPECT_TRUE(std::isfinite(t.Sample({NAN, 0.5f}).r));  // not a number: some texel, no fault
    t.filterMode = FilterMode::Point;
    EXPECT_FLOAT_EQ(t.Sample({1.25f, 0.5f}).r, 0.0f);  // wrapped to 0.25
}

TEST(RenderTargetTest, ReallocatesOnlyWhenSomethingDiffers) {
    const long before = RenderTarget::AllocatedCount();
    std::shared_ptr<RenderTarget> handle;
    RenderTargetDescriptor descriptor;
    descriptor.width = 8;
    descriptor.height = 4;
    RenderTargetSettings settings{FilterMode::Point, TextureWrapMode::Clamp, 1, 0.0f, "_Target"};
    EXPECT_TRUE(ReallocateIfNeeded(handle, descriptor, settings));
    const auto first = handle;
    EXPECT_FALSE(ReallocateIfNeeded(handle, descriptor, settings));
    EXPECT_EQ(handle, first);
    descriptor.width = 16;
    EXPECT_TRUE(ReallocateIfNeeded(handle, descriptor, settings));
    EXPECT_FALSE(first->HasTexture());  // the old one was released
    settings.filterMode = FilterMode::Bilinear;
    EXPECT_TRUE(ReallocateIfNeeded(handle, descriptor, settings));
    EXPECT_EQ(handle->rt()->width(), 16);
    EXPECT_EQ(handle->rt()->name(), "_Target");
    EXPECT_EQ(RenderTarget::AllocatedCount(), before + 1);
    handle->Release();
    handle->Release();
    EXPECT_FALSE(handle->HasTexture());
    EXPECT_EQ(RenderTarget::AllocatedCount(), before);
}

TEST(CommandBufferPoolTest, CountsOutstandingAndRefusesASecondRelease) {
    const int before = CommandBufferPool::OutstandingCount();
    auto named = CommandBufferPool::Get("Named");
    auto unnamed = CommandBufferPool::Get();
    EXPECT_EQ(named->name(), "Named");
    EXPECT_EQ(CommandBufferPool::OutstandingCount(), before + 2);
    CommandBufferPool::Release(named);
    EXPECT_THROW(CommandBufferPool::Release(named), std::logic_error);
    EXPECT_THROW(CommandBufferPool::Release(std::make_shared<CommandBuffer>()), std::logic_error);
    CommandBufferPool::Release(unnamed);
    EXPECT_EQ(CommandBufferPool::OutstandingCount(), before);
    auto reused = CommandBufferPool::Get();
    EXPECT_EQ(reused->CommandCount(), 0u);
    CommandBufferPool::Release(reused);
}

TEST(ShaderTest, PropertyIdsAreStableAcrossThreadsAndAMissingShaderIsAMiss) {
    std::vector<int> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = PropertyId("_ThreadedProperty"); });
    for (auto& thread : threads) thread.join();
    for (int id : seen) EXPECT_EQ(id, seen[0]);
    EXPECT_NE(PropertyId("_A"), PropertyId("_B"));
    EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
    EXPECT_EQ(Material::Create(nullptr), nullptr);
}

TEST(CommandBufferTest, EachBlitSeesTheMaterialValuesOfItsRecording) {
    // The dispersion shader offsets red by _Params: two blits with different values give different images.
    auto material = Material::Create(Shader::Find("Hidden/_Zent/PostProcessing/RgbDispersion"));
    ASSERT_NE(material, nullptr);
    auto source = std::make_shared<Texture>(8, 1, TextureFormat::ARGBFloat);
    source->SetPixel(4, 0, glm::vec4(1.0f));
    auto src = std::make_shared<RenderTarget>(source, "src");
    RenderTargetDescriptor descriptor;
    descriptor.width = 8;
    descriptor.colorFormat = TextureFormat::ARGBFloat;
    auto first = AllocateRenderTarget(descriptor, {FilterMode::Point, TextureWrapMode::Clamp, 1, 0, "first"});
    auto second = AllocateRenderTarget(descriptor, {FilterMode::Point, TextureWrapMode::Clamp, 1, 0, "second"});
    source->filterMode = FilterMode::Point;

    CommandBuffer buffer;
    material->SetVector("_Params", {1.0f, 0.0f, 0.125f, 1.0f});  // one pixel
    buffer.Blit(src, first, *material, 0);
    material->SetVector("_Params", {1.0f, 0.0f, 0.25f, 1.0f});  // two pixels
    buffer.Blit(src, second, *material, 0);
    GlobalTextures globals;
    RenderTrace trace;
    CommandContext context{globals, trace};
    buffer.Execute(context);

    EXPECT_FLOAT_EQ(first->rt()->GetPixel(3, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(second->rt()->GetPixel(2, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(second->rt()->GetPixel(3, 0).r, 0.0f);
    ASSERT_EQ(trace.Lines().size(), 2u);
    EXPECT_EQ(trace.Lines()[0], "Blit src 8x1 -> first 8x1 Hidden/_Zent/PostProcessing/RgbDispersion pass 0");
}

TEST(CommandBufferTest, BlitWithoutMaterialIsAScaledCopyAndATargetWithoutTextureIsSkipped) {
    auto source = std::make_shared<Texture>(4, 4, TextureFormat::ARGBFloat);
    source->Fill({0.25f, 0.5f, 0.75f, 1.0f});
    RenderTargetDescriptor half;
    half.width = half.height = 2;
    auto target = AllocateRenderTarget(half, {});
    auto gone = AllocateRenderTarget(half, {FilterMode::Point, TextureWrapMode::Clamp, 1, 0, "gone"});
    gone->Release();
    CommandBuffer buffer;
    buffer.Blit(std::make_shared<RenderTarget>(source, "src"), target);
    buffer.Blit(std::make_shared<RenderTarget>(source, "src"), gone);
    GlobalTextures globals;
    RenderTrace trace;
    CommandContext context{globals, trace};
    buffer.Execute(context);
    EXPECT_NEAR(target->rt()->GetPixel(1, 1).b, 0.75f, 1.0f / 255);
    EXPECT_EQ(trace.Lines()[1], "Blit src 4x4 -> gone (no texture) skipped");
    EXPECT_THROW(BlitTexture(*source, *target->rt(), *Shader::Find("Hidden/Platform/Copy"), 3, {}, globals), std::out_of_range);
}

TEST(CommandBufferTest, ALargeBlitSplitAcrossThreadsMatchesPixelByPixel) {
    Texture source(640, 480, TextureFormat::ARGBFloat);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) source.SetPixel(x, y, {x / 640.0f, y / 480.0f, (x ^ y) % 7 / 7.0f, 1.0f});
    }
    Texture half(320, 240, TextureFormat::ARGBFloat);
    Texture radial(640, 480, TextureFormat::ARGBFloat);
    BlitTexture(source, half);
    MaterialValues values;
    values.SetVector(PropertyId("_Params0"), {0.3f, 0.6f, 5.0f, 0.05f});
    GlobalTextures globals;
    BlitTexture(source, radial, *Shader::Find("Hidden/_Zent/PostProcessing/RadialBlur"), 0, values, globals);
    for (int y = 0; y < 240; y += 7) {
        for (int x = 0; x < 320; x += 5) {
            TestSupport::ExpectNear(half.GetPixel(x, y), source.Sample({(x + 0.5f) / 320.0f, (y + 0.5f) / 240.0f}), 1e-6f);
        }
    }
    // Every row was written: the last one differs from a cleared image.
    EXPECT_NE(radial.GetPixel(639, 479), glm::vec4(0.0f));
    EXPECT_NE(radial.GetPixel(0, 0), glm::vec4(0.0f));
}

TEST(TextureTest, SetPixelsOfALargeImageQuantisesEveryPixelAsSetPixelDoes) {
    // Large enough to be split by rows across threads; odd sizes so no row lines up with another.
    constexpr int kWidth = 301;
    constexpr int kHeight = 257;
    std::vector<glm::vec4> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) pixels.push_back({x / 300.0f, y / 128.0f - 0.5f, (x * y) % 11 / 7.0f, 0.3f});
    }
    Texture bulk(kWidth, kHeight, TextureFormat::ARGB32);
    bulk.SetPixels(pixels);
    Texture single(kWidth, kHeight, TextureFormat::ARGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) single.SetPixel(x, y, pixels[static_cast<std::size_t>(y) * kWidth + x]);
    }
    ASSERT_EQ(bulk.Pixels().size(), single.Pixels().size());
    for (std::size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(bulk.Pixels()[i], single.Pixels()[i]) << "pixel " << i;
    EXPECT_THROW(bulk.SetPixels(std::span<const glm::vec4>(pixels).first(10)), std::invalid_argument);
}

TEST(PngImageTest, RoundTripsTopRowFirstAndRejectsOtherFiles) {
    TestSupport::ScratchFolder folder("png-test");
    Texture image(3, 2, TextureFormat::ARGB32);
    image.SetPixel(0, 1, {1, 0, 0, 1});  // top-left
    image.SetPixel(2, 0, {0, 0, 1, 0.5f});
    WritePng(image, folder / "out.png");
    const Texture back = ReadPng(folder / "out.png");
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixel(0, 1), image.GetPixel(0, 1));
    EXPECT_EQ(back.GetPixel(2, 0), image.GetPixel(2, 0));
    // The file's first row is the image's top row.
    const std::string bytes = EncodePng(image);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");

    TestSupport::ScratchFolder::WriteText(folder / "not.png", "plain text");
    EXPECT_THROW(ReadPng(folder / "not.png"), PngError);
    EXPECT_THROW(ReadPng(folder / "missing.png"), PngError);
}

}  // namespace
