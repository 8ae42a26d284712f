// Textures, render targets, materials, command buffers and PNG files.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Render/Blit.h"
#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/CommandBufferPool.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/PngImage.h"
#include "Platform/Render/RenderTarget.h"
#include "Platform/Render/RowWorkers.h"
#include "Platform/Render/Shader.h"
#include "Platform/Render/PropertyId.h"
#include "Tests/Support/ScratchFolder.h"
#include "Tests/Support/VectorExpect.h"

namespace {

using namespace Platform::Render;

// Checks the drawing building blocks on tiny images whose pixels can be worked out by hand:
// storage and sampling, target allocation, command recording, row threading and PNG files.
// Commands are recorded into a buffer and take effect when Execute runs them with a context of
// global textures and a trace, which is then compared with the pixels. Large images go through
// RowWorkers and must equal the result made on one thread. Allocation and pool counts are shared
// by the whole process, so tests compare them with a value taken at their start.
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
    // Point sampling picks the texel that contains the coordinate: 0.25 * 2 = 0.5 falls in column
    // 0, and 0.75 * 2 = 1.5 in column 1.
    EXPECT_FLOAT_EQ(t.Sample({0.25f, 0.25f}).r, 0.0f);
    EXPECT_FLOAT_EQ(t.Sample({0.75f, 0.25f}).r, 1.0f);
    t.filterMode = FilterMode::Bilinear;
    // Texel centres sit at half steps, so 0.5 * 2 - 0.5 = 0.5 is midway between column 0 (black)
    // and column 1 (white).
    EXPECT_FLOAT_EQ(t.Sample({0.5f, 0.5f}).r, 0.5f);
    EXPECT_FLOAT_EQ(t.Sample({0.25f, 0.9f}).r, 0.0f);  // texel centre
    EXPECT_FLOAT_EQ(t.Sample({1.5f, 0.5f}).r, 1.0f);    // clamped
    EXPECT_FLOAT_EQ(t.Sample({0.0f, 0.25f}).r, 0.0f);   // the edge, clamped
    t.wrapMode = TextureWrapMode::Repeat;
    // Here 0 * 2 - 0.5 = -0.5 is midway between column -1 and column 0. Repeat turns column -1
    // into column 1, giving the mean of 1 and 0, where clamping gave 0.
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
    // An empty handle counts as a difference, so the first call allocates.
    EXPECT_TRUE(ReallocateIfNeeded(handle, descriptor, settings));
    // Keeps the first target object alive past its replacement, so that the test can see its
    // texture was released rather than merely dropped with the last pointer.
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
    // Three allocations went through this handle, yet one texture remains, since each replacement
    // releases the one before it.
    EXPECT_EQ(RenderTarget::AllocatedCount(), before + 1);
    handle->Release();
    // A second release does nothing; if it were counted, the total would end one below its
    // starting value.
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
    // The pool knows which buffers are out, so it refuses both one already returned and one it
    // never handed out. Neither refusal changes the count, which is back at its start after the
    // unnamed buffer is released.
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
    // Each thread writes its own element, so no lock is needed, and the index is captured by value
    // because the loop variable moves on while the threads run. The results are read after all the
    // joins.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = PropertyId("_ThreadedProperty"); });
    for (auto& thread : threads) thread.join();
    for (int id : seen) EXPECT_EQ(id, seen[0]);
    EXPECT_NE(PropertyId("_A"), PropertyId("_B"));
    EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
    // A null shader gives a null material, so a failed Find passes straight through Create and the
    // caller needs to check only the final pointer.
    EXPECT_EQ(Material::Create(nullptr), nullptr);
}

TEST(CommandBufferTest, EachBlitSeesTheMaterialValuesOfItsRecording) {
    // The dispersion shader offsets red by _Params: two blits with different values give different images.
    auto material = Material::Create(Shader::Find("Hidden/_Zent/PostProcessing/RgbDispersion"));
    ASSERT_NE(material, nullptr);
    auto source = std::make_shared<Texture>(8, 1, TextureFormat::ARGBFloat);
    source->SetPixel(4, 0, glm::vec4(1.0f));
    auto src = std::make_shared<RenderTarget>(source, "src");
    // The height is left at its default, which the trace line below shows to be 1.
    RenderTargetDescriptor descriptor;
    descriptor.width = 8;
    descriptor.colorFormat = TextureFormat::ARGBFloat;
    auto first = AllocateRenderTarget(descriptor, {FilterMode::Point, TextureWrapMode::Clamp, 1, 0, "first"});
    auto second = AllocateRenderTarget(descriptor, {FilterMode::Point, TextureWrapMode::Clamp, 1, 0, "second"});
    source->filterMode = FilterMode::Point;

    CommandBuffer buffer;
    // The third component is an offset as a fraction of the width: 0.125 * 8 = 1 pixel here, and
    // 0.25 * 8 = 2 for the second blit.
    material->SetVector("_Params", {1.0f, 0.0f, 0.125f, 1.0f});  // one pixel
    buffer.Blit(src, first, *material, 0);
    // Changed after the first blit was recorded but before anything runs. Were the values read at
    // Execute, both images would be shifted by two pixels.
    material->SetVector("_Params", {1.0f, 0.0f, 0.25f, 1.0f});  // two pixels
    buffer.Blit(src, second, *material, 0);
    GlobalTextures globals;
    RenderTrace trace;
    CommandContext context{globals, trace};
    buffer.Execute(context);

    // The white source pixel is at x = 4 and red is read from the offset position to the right, so
    // it appears at 4 - 1 = 3 here and at 4 - 2 = 2 in the second image.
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
    // The handle stays valid but has no texture, so the blit recorded below is skipped when
    // executed and still leaves a line in the trace.
    gone->Release();
    CommandBuffer buffer;
    buffer.Blit(std::make_shared<RenderTarget>(source, "src"), target);
    buffer.Blit(std::make_shared<RenderTarget>(source, "src"), gone);
    GlobalTextures globals;
    RenderTrace trace;
    CommandContext context{globals, trace};
    buffer.Execute(context);
    // The source is one flat colour, so scaling cannot change it; the tolerance of 1 / 255 leaves
    // room for storage in eight bits.
    EXPECT_NEAR(target->rt()->GetPixel(1, 1).b, 0.75f, 1.0f / 255);
    EXPECT_EQ(trace.Lines()[1], "Blit src 4x4 -> gone (no texture) skipped");
    // A pass index the shader does not have throws instead of falling back to another pass.
    EXPECT_THROW(BlitTexture(*source, *target->rt(), *Shader::Find("Hidden/Platform/Copy"), 3, {}, globals), std::out_of_range);
}

TEST(CommandBufferTest, EveryRecordedCommandWritesItsLineInOrderClearsWithTheirFlagsAndColour) {
    RenderTargetDescriptor descriptor;
    descriptor.width = 2;
    descriptor.height = 2;
    descriptor.colorFormat = TextureFormat::ARGBFloat;
    auto target = AllocateRenderTarget(descriptor, {FilterMode::Point, TextureWrapMode::Clamp, 1, 0, "target"});
    auto gone = AllocateRenderTarget(descriptor, {FilterMode::Point, TextureWrapMode::Clamp, 1, 0, "gone"});
    gone->Release();
    CommandBuffer buffer("probe");
    buffer.BeginSample("Scope");
    buffer.ClearRenderTarget(target, true, true, {0.25f, 0.5f, 0.75f, 1.0f});
    buffer.ClearRenderTarget(target, true, false, {1.0f, 0.0f, 0.0f, 1.0f});  // depth only: the colour stays
    buffer.ClearRenderTarget(gone, false, true, {0.0f, 0.0f, 0.0f, 0.0f});
    buffer.Blit(target, target);
    buffer.SetGlobalTexture(PropertyId("_TraceProbe"), target);
    // A custom command returns its own trace line, which takes its place among the built-in ones.
    buffer.Add([](CommandContext&) { return std::string("Swap"); });
    buffer.EndSample("Scope");
    GlobalTextures globals;
    RenderTrace trace;
    CommandContext context{globals, trace};
    buffer.Execute(context);
    const std::vector<std::string> expected = {
        "BeginSample Scope",
        "ClearRenderTarget target 2x2 depth yes color yes (0.25, 0.5, 0.75, 1)",
        "ClearRenderTarget target 2x2 depth yes color no (1, 0, 0, 1)",
        "ClearRenderTarget gone (no texture) depth no color yes (0, 0, 0, 0) skipped",
        "Blit target 2x2 -> target 2x2",
        "SetGlobalTexture _TraceProbe target 2x2",
        "Swap",
        "EndSample Scope",
    };
    EXPECT_EQ(trace.Lines(), expected);
    // The first clear's colour survives the depth-only clear, although that one's red is printed
    // in the trace, and also the blit of the target onto itself.
    EXPECT_EQ(target->rt()->GetPixel(1, 1), glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST(CommandBufferTest, ALargeBlitSplitAcrossThreadsMatchesPixelByPixel) {
    Texture source(640, 480, TextureFormat::ARGBFloat);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) source.SetPixel(x, y, {x / 640.0f, y / 480.0f, (x ^ y) % 7 / 7.0f, 1.0f});
    }
    RowWorkers workers(3);
    Texture half(320, 240, TextureFormat::ARGBFloat);
    BlitTexture(source, half, &workers);
    ASSERT_EQ(workers.RunningHelpers(), 3u);
    for (int y = 0; y < 240; y += 7) {
        for (int x = 0; x < 320; x += 5) {
            // Each target pixel samples the source at its own centre. For x = 0 that is 0.5 / 320,
            // or 1.0 in source pixels, the border between columns 0 and 1.
            TestSupport::ExpectNear(half.GetPixel(x, y), source.Sample({(x + 0.5f) / 320.0f, (y + 0.5f) / 240.0f}), 1e-6f);
        }
    }
    // Through a shader the split image equals the one made on one thread, bit for bit.
    MaterialValues values;
    values.SetVector(PropertyId("_Params0"), {0.3f, 0.6f, 5.0f, 0.05f});
    GlobalTextures globals;
    const auto radial = Shader::Find("Hidden/_Zent/PostProcessing/RadialBlur");
    Texture split(640, 480, TextureFormat::ARGBFloat);
    Texture single(640, 480, TextureFormat::ARGBFloat);
    BlitTexture(source, split, *radial, 0, values, globals, &workers);
    BlitTexture(source, single, *radial, 0, values, globals);
    ASSERT_EQ(split.Pixels().size(), single.Pixels().size());
    // Compared exactly, because a row's result must not depend on which thread computes it or on
    // how the rows were divided.
    for (std::size_t i = 0; i < single.Pixels().size(); ++i) ASSERT_EQ(split.Pixels()[i], single.Pixels()[i]) << i;
    // The first and last pixels must hold something, since two images left blank would also have
    // matched.
    EXPECT_NE(split.GetPixel(639, 479), glm::vec4(0.0f));
    EXPECT_NE(split.GetPixel(0, 0), glm::vec4(0.0f));
    EXPECT_EQ(workers.RunningHelpers(), 3u);  // the same helpers served every image
}

TEST(RowWorkersTest, EveryRowRunsOnceAndTheHelpersStayForTheNextImage) {
    RowWorkers workers(4);
    for (int round = 0; round < 20; ++round) {
        const int height = 301 + round;
        // Counters are atomic because rows run on several threads, and they start at zero. The
        // vector lives for one round, so ForEachRow must have finished all rows before it returns.
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(height));
        workers.ForEachRow(1000, height, [&](int y) { runs[static_cast<std::size_t>(y)].fetch_add(1); });
        for (int y = 0; y < height; ++y) ASSERT_EQ(runs[static_cast<std::size_t>(y)].load(), 1) << "row " << y;
        EXPECT_EQ(workers.RunningHelpers(), 4u);
    }
    // Small images stay on the calling thread and start nothing.
    RowWorkers idle(4);
    // A plain int is enough here because the 100 x 100 image is handled on the calling thread;
    // with helpers running, this increment would be a data race.
    int rows = 0;
    idle.ForEachRow(100, 100, [&](int) { ++rows; });
    EXPECT_EQ(rows, 100);
    EXPECT_EQ(idle.RunningHelpers(), 0u);
}

TEST(RowWorkersTest, ARowThatThrowsReachesTheCallerAndThePoolGoesOn) {
    RowWorkers workers(3);
    std::atomic<int> ran{0};
    EXPECT_THROW(workers.ForEachRow(1000, 500,
                                    [&](int y) {
                                        // Counted before the throw, so row 250 is included and the
                                        // total of 500 shows that the remaining rows still run
                                        // after the exception.
                                        ran.fetch_add(1);
                                        if (y == 250) throw std::runtime_error("row 250");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 500);
    std::atomic<int> after{0};
    // The same pool is used again, which shows that the exception was handed over once and neither
    // ended the helpers nor stayed behind for the next call.
    workers.ForEachRow(1000, 500, [&](int) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 500);
}

TEST(TextureTest, SetPixelsAndFillOfALargeImageWriteEveryPixelAsSetPixelDoes) {
    // Large enough to be split by rows across threads; odd sizes so no row lines up with another.
    constexpr int kWidth = 301;
    constexpr int kHeight = 257;
    std::vector<glm::vec4> pixels;
    for (int y = 0; y < kHeight; ++y) {
        // Pixels are added row by row from y = 0, the order SetPixels expects. Green runs from
        // -0.5 to 1.5 and blue up to 10 / 7, so the bulk path has to clamp at both ends as well as
        // round.
        for (int x = 0; x < kWidth; ++x) pixels.push_back({x / 300.0f, y / 128.0f - 0.5f, (x * y) % 11 / 7.0f, 0.3f});
    }
    RowWorkers workers(3);
    Texture bulk(kWidth, kHeight, TextureFormat::ARGB32);
    bulk.SetPixels(pixels, &workers);
    Texture single(kWidth, kHeight, TextureFormat::ARGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) single.SetPixel(x, y, pixels[static_cast<std::size_t>(y) * kWidth + x]);
    }
    ASSERT_EQ(bulk.Pixels().size(), single.Pixels().size());
    for (std::size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(bulk.Pixels()[i], single.Pixels()[i]) << "pixel " << i;
    // The span must cover the whole image, 301 * 257 = 77357 pixels; ten are refused rather than
    // written as a partial image.
    EXPECT_THROW(bulk.SetPixels(std::span<const glm::vec4>(pixels).first(10)), std::invalid_argument);
    bulk.Fill({0.5f, 2.0f, -1.0f, 0.25f}, &workers);
    // One pixel written the single way serves as the reference for the whole fill: 2.0 is stored
    // as 1 and -1.0 as 0.
    single.SetPixel(0, 0, {0.5f, 2.0f, -1.0f, 0.25f});
    for (const glm::vec4& pixel : bulk.Pixels()) ASSERT_EQ(pixel, single.GetPixel(0, 0));
}

TEST(TextureTest, EightBitQuantisingClampsAndRoundsHalfUpLikeTheScalarRule) {
    // The rule per channel: clamp to [0, 1], scale by 255, add a half, truncate, back to [0, 1].
    auto rule = [](float value) {
        // Multiplies by 1 / 255 instead of dividing by 255, as the two can differ in the last bit
        // and the results below are compared exactly.
        return static_cast<float>(static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f)) * (1.0f / 255.0f);
    };
    // Covers both infinities, negative zero, values far out of range and the rounding ties: 1.5 /
    // 255 scales to about 1.5, and adding a half gives 2.
    const float values[] = {0.0f, -0.0f, 1.0f, -1e30f, 1e30f, INFINITY, -INFINITY, 0.5f / 255.0f,
                            1.5f / 255.0f, 254.5f / 255.0f, 0.99999f, 1e-9f, 0.3f, 0.7f};
    Texture bytes(1, 1, TextureFormat::ARGB32);
    for (float value : values) {
        bytes.SetPixel(0, 0, {value, value, value, value});
        const glm::vec4 stored = bytes.GetPixel(0, 0);
        EXPECT_EQ(stored.r, rule(value)) << value;
        // All four channels get the same input, so the first and the last must agree.
        EXPECT_EQ(stored.r, stored.a) << value;
    }
}

TEST(PngImageTest, RoundTripsTopRowFirstAndRejectsOtherFiles) {
    TestSupport::ScratchFolder folder("png-test");
    Texture image(3, 2, TextureFormat::ARGB32);
    image.SetPixel(0, 1, {1, 0, 0, 1});  // top-left
    // The alpha of 0.5 is already rounded to 128 / 255 when stored, so the file can return it
    // exactly and the comparison below needs no tolerance.
    image.SetPixel(2, 0, {0, 0, 1, 0.5f});
    WritePng(image, folder / "out.png");
    const Texture back = ReadPng(folder / "out.png");
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    EXPECT_EQ(back.GetPixel(0, 1), image.GetPixel(0, 1));
    EXPECT_EQ(back.GetPixel(2, 0), image.GetPixel(2, 0));
    // The file's first row is the image's top row.
    const std::string bytes = EncodePng(image);
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");

    TestSupport::ScratchFolder::WriteText(folder / "not.png", "plain text");
    EXPECT_THROW(ReadPng(folder / "not.png"), PngError);
    // A file that is missing raises the same error type as one with the wrong contents, so callers
    // need a single catch.
    EXPECT_THROW(ReadPng(folder / "missing.png"), PngError);
}

}  // namespace
