// The camera effects: what each post pushes into its pass, when its pass runs,
// for which cameras, what it does to pixels, and that nothing leaks.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Render/CommandBufferPool.h"
#include "Platform/Render/RenderTarget.h"
#include "Platform/Render/Shader.h"
#include "Runtime/Rendering/EffectPost/BlurCapturePost.h"
#include "Runtime/Rendering/EffectPost/RadialBlurPost.h"
#include "Runtime/Rendering/EffectPost/RgbDispersionPost.h"
#include "Tests/Support/RenderWorld.h"
#include "Tests/Support/VectorExpect.h"

namespace {

using namespace ZentFrame::Rendering::EffectPost;
using namespace Platform::Render;
using Platform::Engine::GameObject;

// Follows each camera effect from its public fields to the picture. A post copies its fields into
// its pass on Refresh or on its first frame, and the pipeline then runs that pass for cameras
// tagged as main. Tests of parameters call Refresh and read the pass without rendering, while the
// others run whole frames and look at output pixels, trace lines or the pipeline's global
// textures. Posts live on game objects and read the screen size from the application profile, so
// the order of setup, Refresh and Frame matters throughout. The last test counts buffers and
// targets to show that replaced passes are disposed.
class EffectPostTest : public TestSupport::RenderWorld {};

// Parameters use the tight default tolerance. Pixel checks pass 1/255 instead, one step of an
// 8-bit channel.
void ExpectVec4Near(glm::vec4 actual, glm::vec4 expected, float tolerance = 1e-6f) {
    TestSupport::ExpectNear(actual, expected, tolerance);
}

TEST_F(EffectPostTest, RadialBlurPushesItsParameterTable) {
    auto& post = GameObject::Create("fx")->AddComponent<RadialBlurPost>();
    post.Refresh();
    ExpectVec4Near(post.CurrentPass()->_params0, {0.5f, 0.5f, 4.0f, 0.01f});
    ExpectVec4Near(post.CurrentPass()->_params1, {0.0f, 0.0f, 0.0f, 0.0f});

    post.center = {0.25f, 0.75f};
    post.iterations = 7;
    post.intensity = 0.5f;
    post.disappeared = 0.3f;
    ExpectVec4Near(post.CurrentPass()->_params0, {0.5f, 0.5f, 4.0f, 0.01f});  // nothing reaches the pass without Refresh
    post.Refresh();
    ExpectVec4Near(post.CurrentPass()->_params0, {0.25f, 0.75f, 7.0f, 0.05f});
    ExpectVec4Near(post.CurrentPass()->_params1, {0.3f, 0.0f, 0.0f, 0.0f});
}

// The first two numbers are the cosine and sine of direction times a full turn, so 0.25 is 90
// degrees and gives (0, 1). The third is a tenth of the intensity: 0.5 gives 0.05.
TEST_F(EffectPostTest, DispersionPushesDirectionAsAFractionOfATurn) {
    struct Case {
        float direction, intensity;
        glm::vec4 expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, {1.0f, 0.0f, 0.1f, 1.0f}},
        {0.25f, 0.1f, {0.0f, 1.0f, 0.01f, 1.0f}},
        {0.5f, 0.5f, {-1.0f, 0.0f, 0.05f, 1.0f}},
    };
    auto& post = GameObject::Create("fx")->AddComponent<RgbDispersionPost>();
    auto mask = std::make_shared<Texture>(2, 2);
    post.maskTex = mask;
    for (const Case& c : cases) {
        post.direction = c.direction;
        post.intensity = c.intensity;
        post.Refresh();
        ExpectVec4Near(post.CurrentPass()->_params, c.expected, 1e-6f);
        // Compares the pointers: the pass shares the post's mask and does not copy it.
        EXPECT_EQ(post.CurrentPass()->_maskMap, mask);
    }
}

TEST_F(EffectPostTest, BlurCaptureOffsetFollowsTheScreenAspect) {
    // The fixture's screen is 64x64; make it 1080x1920 for this case.
    auto profile = Platform::App::DeviceProfile::Defaults();
    profile.screenWidth = 1080;
    profile.screenHeight = 1920;
    Platform::App::Application::SetProfile(profile);
    // The profile is replaced before the post exists, so whatever it reads on setup or Refresh is
    // already the tall screen.
    auto& post = GameObject::Create("fx")->AddComponent<BlurCapturePost>();
    post.iterations = 3;
    post.Refresh();
    // y is x scaled by width over height, 0.01 * 1080 / 1920 = 0.005625, which makes the step
    // equally long in pixels both ways: 10.8.
    ExpectVec4Near(post.CurrentPass()->Offset(), {0.01f, 0.01f * (1080.0f / 1920.0f), 0.0f, 0.0f});
    EXPECT_EQ(post.CurrentPass()->Iteration(), 3);
}

// kMax - 600 is the largest offset whose sum still fits. One more, kMax - 599, would overflow a
// signed int, so the event stays at kMax. The lower end needs no limit, as adding 600 to kMin
// moves away from it.
TEST_F(EffectPostTest, PassEventIsSixHundredPlusTheOffsetWhateverItsSize) {
    auto& post = GameObject::Create("fx")->AddComponent<RadialBlurPost>();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Past the ends of int the event stops at the end it reaches.
    const std::pair<int, int> cases[] = {{-10, 590},        {0, 600},         {10, 610},          {50, 650},
                                         {kMax - 600, kMax}, {kMax - 599, kMax}, {kMax, kMax}, {kMin, kMin + 600}};
    for (const auto& [offset, event] : cases) {
        post.orderOffset = offset;
        post.Refresh();
        EXPECT_EQ(static_cast<int>(post.CurrentPass()->renderPassEvent), event) << offset;
    }
}

TEST_F(EffectPostTest, OnlyCamerasTaggedMainCameraGetThePass) {
    MakeCamera("main A", 8, 8);
    MakeCamera("main B", 8, 8);
    MakeCamera("side", 8, 8, /*mainCamera=*/false);
    GameObject::Create("fx")->AddComponent<RadialBlurPost>();
    Frame();
    const auto& lines = Pipeline().trace().Lines();
    int passesSeen = 0;
    std::string camera;
    for (const auto& line : lines) {
        // The trace is one flat list, so the latest BeginCamera line tells whose passes follow.
        // The prefix is 12 characters long, counting its space.
        if (line.starts_with("BeginCamera ")) camera = line.substr(12);
        if (line == "BeginSample RadialBlurPostPass") {
            ++passesSeen;
            EXPECT_NE(camera, "side");
        }
    }
    // Two tagged cameras, one pass each. The count also keeps the loop from succeeding when no
    // pass ran at all.
    EXPECT_EQ(passesSeen, 2);
}

// Disabling only stops the pass from being queued. The same pointer afterwards shows that it was
// neither disposed nor rebuilt.
TEST_F(EffectPostTest, DisabledPostStopsRenderingButKeepsItsPass) {
    MakeCamera("main", 8, 8);
    auto& post = GameObject::Create("fx")->AddComponent<RadialBlurPost>();
    Frame();
    const auto* pass = post.CurrentPass();
    post.SetEnabled(false);
    Pipeline().trace().Clear();
    Frame();
    EXPECT_TRUE(Pipeline().trace().LinesStartingWith("BeginSample RadialBlurPostPass").empty());
    EXPECT_EQ(post.CurrentPass(), pass);
}

// Rendering does not pick up field changes on its own. Intensities 0.2, 0.4 and 0.6 would put
// 0.02, 0.04 and 0.06 in w; it stays at the 0.01 of the first setup.
TEST_F(EffectPostTest, FieldsChangedWithoutRefreshKeepTheLastSetup) {
    MakeCamera("main", 8, 8);
    auto& post = GameObject::Create("fx")->AddComponent<RadialBlurPost>();
    Frame();
    for (int i = 0; i < 3; ++i) {
        post.intensity = 0.2f * static_cast<float>(i + 1);
        Frame();
        EXPECT_FLOAT_EQ(post.CurrentPass()->EffectMaterial()->GetVector("_Params0").w, 0.01f);
    }
}

// ---- on pixels ----

glm::vec4 Checker(int x, int y) {
    // Cells are 2x2 pixels: (0, 0) and (1, 1) give an even sum and the first colour, (2, 0) gives
    // 1 and the second. Blue differs by 0.7 between the two.
    return ((x / 2 + y / 2) % 2 == 0) ? glm::vec4(1.0f, 0.8f, 0.2f, 1.0f) : glm::vec4(0.1f, 0.2f, 0.9f, 1.0f);
}

TEST_F(EffectPostTest, RadialBlurLeavesAUniformImageAndTheCentreAndSmoothsFarPixels) {
    // An odd size puts the middle of pixel 16 exactly on the default blur centre: 16.5 / 33 = 0.5.
    // With an even size no pixel would sit there.
    auto& camera = MakeCamera("main", 33, 33);
    auto& post = GameObject::Create("fx")->AddComponent<RadialBlurPost>();
    post.intensity = 1.0f;
    post.iterations = 8;

    ShowImage(Image(33, 33, [](int, int) { return glm::vec4(0.3f, 0.6f, 0.9f, 1.0f); }));
    Frame();
    // Averaging equal colours returns the same colour, so a change here would mean weights that do
    // not sum to 1 or taps that read outside the image.
    for (glm::vec4 pixel : camera.OutputImage()->Pixels()) ExpectVec4Near(pixel, {0.3f, 0.6f, 0.9f, 1.0f}, 1.0f / 255);

    auto checker = Image(33, 33, Checker);
    ShowImage(checker);
    Frame();
    const Texture& out = *camera.OutputImage();
    // At the centre there is no distance to blur along, so every tap reads the pixel itself.
    ExpectVec4Near(out.GetPixel(16, 16), checker->GetPixel(16, 16), 1.0f / 255);
    // A corner pixel averages taps across several checker cells: it moves towards the mean.
    auto contrast = [](glm::vec4 a, glm::vec4 b) { return std::abs(a.b - b.b); };
    // Pixels 0 and 2 lie in neighbouring cells of different colour, so their blue difference
    // measures how much of the pattern is left.
    EXPECT_LT(contrast(out.GetPixel(0, 0), out.GetPixel(2, 0)), contrast(checker->GetPixel(0, 0), checker->GetPixel(2, 0)));
}

// A vertical bar of red, green and blue at once (white on black) shows where each channel went.
std::shared_ptr<Texture> WhiteBar(int width, int height, int column) {
    return TestSupport::RenderWorld::Image(width, height, [column](int x, int) {
        return x == column ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    });
}

// The comparison is strict, so the leftmost column wins a tie and a row without any light in the
// channel gives 0.
int BrightestColumn(const Texture& image, int channel, int row) {
    int best = 0;
    for (int x = 1; x < image.width(); ++x) {
        if (image.GetPixel(x, row)[channel] > image.GetPixel(best, row)[channel]) best = x;
    }
    return best;
}

// The width of 40 makes the shift a whole number of pixels, 0.1 * 40 = 4, so the bar moves without
// being smeared over two columns.
TEST_F(EffectPostTest, DispersionMovesRedAndBlueOppositeWaysAndKeepsGreenAndAlpha) {
    auto& camera = MakeCamera("main", 40, 8);
    auto& post = GameObject::Create("fx")->AddComponent<RgbDispersionPost>();
    post.direction = 0.0f;  // along +x
    post.intensity = 1.0f;  // offset 0.1 of the width: 4 pixels
    ShowImage(WhiteBar(40, 8, 20));
    Frame();
    const Texture& out = *camera.OutputImage();
    EXPECT_EQ(BrightestColumn(out, 0, 4), 16);  // red read 4 pixels ahead shows 4 to the left
    // Blue reads 4 pixels behind, so column 24 shows what was at 20. Green is read in place.
    EXPECT_EQ(BrightestColumn(out, 2, 4), 24);
    EXPECT_EQ(BrightestColumn(out, 1, 4), 20);
    for (glm::vec4 pixel : out.Pixels()) EXPECT_FLOAT_EQ(pixel.a, 1.0f);
}

TEST_F(EffectPostTest, DispersionMaskGatesTheEffect) {
    auto& camera = MakeCamera("main", 40, 8);
    auto& post = GameObject::Create("fx")->AddComponent<RgbDispersionPost>();
    post.intensity = 1.0f;
    // Mask on for the top half only.
    post.maskTex = Image(1, 2, [](int, int y) { return y == 1 ? glm::vec4(1.0f) : glm::vec4(0.0f); });
    // Point sampling keeps the border between the mask's two texels sharp. Blending them would
    // give the middle rows a partial effect.
    post.maskTex->filterMode = FilterMode::Point;
    ShowImage(WhiteBar(40, 8, 20));
    Frame();
    const Texture& out = *camera.OutputImage();
    // Row 6 samples the mask at 6.5 / 8, in its upper texel, and shifts. Row 1 samples at 1.5 / 8,
    // in the lower one, and must keep red and blue in place.
    EXPECT_EQ(BrightestColumn(out, 0, 6), 16);
    EXPECT_EQ(BrightestColumn(out, 0, 1), 20);
    EXPECT_EQ(BrightestColumn(out, 2, 1), 20);
}

TEST_F(EffectPostTest, BlurCapturePublishesABlurredQuarterImage) {
    MakeCamera("main", 64, 64);
    auto& post = GameObject::Create("fx")->AddComponent<BlurCapturePost>();
    post.iterations = 2;
    // White columns 24 to 39: columns 6 to 9 of the quarter image.
    ShowImage(Image(64, 64, [](int x, int) { return x >= 24 && x < 40 ? glm::vec4(1.0f) : glm::vec4(0, 0, 0, 1); }));
    Frame();
    // Looked up by global name, the way any later shader would find the result, not through the
    // post.
    const Texture* blurred = Pipeline().globals().Find(PropertyId("_BlurTexture"));
    ASSERT_NE(blurred, nullptr);
    EXPECT_EQ(blurred->width(), 16);
    EXPECT_EQ(blurred->height(), 16);
    // The edges soften on both sides alike; far columns stay dark.
    const float left = blurred->GetPixel(5, 8).r, right = blurred->GetPixel(10, 8).r;
    EXPECT_GT(left, 0.01f);
    EXPECT_LT(left, 0.9f);
    EXPECT_NEAR(left, right, 1e-4f);
    EXPECT_LT(blurred->GetPixel(0, 8).r, 0.01f);
}

// strength is pushed into the Gaussian material, yet no blit draws with that shader, so changing
// it leaves the picture alone.
TEST_F(EffectPostTest, BlurStrengthReachesOnlyTheUnusedGaussianMaterial) {
    MakeCamera("main", 64, 32);
    auto& post = GameObject::Create("fx")->AddComponent<BlurCapturePost>();
    post.strength = 7.5f;
    post.Refresh();
    Frame();
    const auto& gaussian = post.CurrentPass()->GaussianMaterial();
    ASSERT_NE(gaussian, nullptr);
    // One texel of the quarter-size target, 64 / 4 = 16 and 32 / 4 = 8, followed by the strength.
    ExpectVec4Near(gaussian->GetVector(ZentFrame::Common::ZentConst::ShaderProp::Params()), {1.0f / 16, 1.0f / 8, 7.5f, 0});
    // Without this line an empty trace would let the loop below succeed with nothing checked.
    EXPECT_TRUE(Pipeline().trace().LinesStartingWith("Blit").size() > 0);
    for (const auto& line : Pipeline().trace().LinesStartingWith("Blit")) {
        EXPECT_EQ(line.find("GaussianBlur"), std::string::npos) << line;
    }
}

TEST_F(EffectPostTest, PostsRunInEditMode) {
    // Set before the camera and the post are made, so their whole setup happens outside play mode.
    engine.SetPlaying(false);
    auto& camera = MakeCamera("main", 16, 16);
    auto& post = GameObject::Create("fx")->AddComponent<RadialBlurPost>();
    Frame();
    EXPECT_NE(post.CurrentPass(), nullptr);
    EXPECT_EQ(Pipeline().trace().LinesStartingWith("BeginSample RadialBlurPostPass").size(), 1u);
    EXPECT_NE(camera.OutputImage(), nullptr);
}

// With zero rounds nothing is copied from the camera. The global name is still bound to the pass's
// target, so shaders that read it find a texture; only the handle is compared, not its contents.
TEST_F(EffectPostTest, BlurCaptureWithoutIterationsStillPublishesItsTarget) {
    MakeCamera("main", 16, 16);
    auto& post = GameObject::Create("fx")->AddComponent<BlurCapturePost>();
    post.iterations = 0;
    Frame();
    EXPECT_TRUE(Pipeline().trace().LinesStartingWith("Blit _CameraColor").empty());
    EXPECT_EQ(Pipeline().globals().Handle(PropertyId("_BlurTexture")), post.CurrentPass()->BlurTarget());
}

// Stands in for the glass blur: copies its source and notes the "offsets" of each blit it draws.
std::vector<glm::vec4>& OffsetsSeen() {
    // A function-local static outlives the single probes, so the test can read the list after the
    // frame is over. Entries stay in drawing order.
    static std::vector<glm::vec4> seen;
    return seen;
}
// The constructor runs once for each blit and the call operator once for each pixel. Recording in
// the constructor therefore gives one entry a blit, which the test relies on when it pairs entries
// with trace lines.
struct OffsetProbe {
    explicit OffsetProbe(const ShaderInputs& in) : source(in.MainTexture()) {
        OffsetsSeen().push_back(in.Vector(PropertyId("offsets")));
    }
    // Passing the source through keeps a real image flowing into the next blit.
    glm::vec4 operator()(const FragmentInput& f) const { return source->Sample(f.uv); }
    // Borrowed from the shader inputs and not owned, so a probe must not be used after its draw.
    const Texture* source;
};

TEST_F(EffectPostTest, EachBlurBlitSeesItsOwnOffset) {
    // The framework finds its shaders at the first read of its table, so this stand-in,
    // registered before any pass exists, is what the blur pass draws with.
    Shader::Register(std::make_shared<const Shader>(
        "PostEffect/SeparableGlassBlur", std::vector<ShaderPass>{ShaderPass{"Blur", {}, PrepareKernel<OffsetProbe>}}));
    MakeCamera("main", 64, 64);
    auto& post = GameObject::Create("fx")->AddComponent<BlurCapturePost>();
    // Each iteration is two blits, into the temporary target and back, so four lines and four
    // offsets are expected.
    post.iterations = 2;
    Frame();
    struct Blit {
        std::string line;
        float offsetScale;  // of the pass's offset
    };
    const Blit expected[] = {
        {"Blit _CameraColorA 64x64 -> BlurTextureTemp 16x16 PostEffect/SeparableGlassBlur pass 0", 0.45f},
        {"Blit BlurTextureTemp 16x16 -> _BlurTexture 16x16 PostEffect/SeparableGlassBlur pass 0", 0.95f},
        {"Blit _BlurTexture 16x16 -> BlurTextureTemp 16x16 PostEffect/SeparableGlassBlur pass 0", 0.45f},
        {"Blit BlurTextureTemp 16x16 -> _BlurTexture 16x16 PostEffect/SeparableGlassBlur pass 0", 0.95f},
    };
    const auto blits = Pipeline().trace().LinesStartingWith("Blit ");
    // Both sizes are asserted, not merely expected, because the loop below indexes the two lists
    // by the same i.
    ASSERT_EQ(blits.size(), std::size(expected));
    ASSERT_EQ(OffsetsSeen().size(), std::size(expected));
    const glm::vec4 offset = post.CurrentPass()->Offset();
    // A zero offset would equal itself at any scale and the comparisons below would prove nothing.
    ASSERT_NE(offset, glm::vec4(0.0f));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(blits[i], expected[i].line);
        // The scale alternates within an iteration: an offset of 0.01 reaches the shader as
        // 0.0045, then as 0.0095. If the value were set once for the whole buffer, all four
        // entries would be the same.
        ExpectVec4Near(OffsetsSeen()[i], offset * expected[i].offsetScale);
    }
}

// A 0x0 camera has no colour texture to read from or write to, so the pass must not even open its
// sample.
TEST_F(EffectPostTest, GameCameraWithoutColourTextureGetsNoEffect) {
    MakeCamera("main", 0, 0);
    GameObject::Create("fx")->AddComponent<RadialBlurPost>();
    Frame();
    EXPECT_TRUE(Pipeline().trace().LinesStartingWith("BeginSample RadialBlurPostPass").empty());
}

TEST_F(EffectPostTest, RefreshBeforeTheFirstFrameAndDestructionLeakNothing) {
    const int buffersBefore = CommandBufferPool::OutstandingCount();
    const long targetsBefore = RenderTarget::AllocatedCount();
    MakeCamera("main", 16, 16);
    Frame();  // the camera's own colour buffers exist from here on
    // The baseline for the final check, taken before the posts exist so that only their own
    // targets can raise the count.
    const long cameraTargets = RenderTarget::AllocatedCount();
    auto object = GameObject::Create("fx");
    auto& blur = object->AddComponent<BlurCapturePost>();
    auto& radial = object->AddComponent<RadialBlurPost>();
    // Refresh before any frame already builds a pass for each post, and the first frame builds new
    // ones. This is the case where the earlier passes could be left behind.
    blur.Refresh();
    radial.Refresh();
    Frame();  // first frame: new passes, the earlier ones disposed
    Frame();
    // One buffer for each of the two live passes. Undisposed earlier passes would make it four.
    EXPECT_EQ(CommandBufferPool::OutstandingCount(), buffersBefore + 2);
    // Removes both posts together, since they sit on the same object; buffers and targets must be
    // back at their baselines right after the call.
    Platform::Engine::DestroyImmediate(object);
    EXPECT_EQ(CommandBufferPool::OutstandingCount(), buffersBefore);
    EXPECT_EQ(RenderTarget::AllocatedCount(), cameraTargets);
    EXPECT_GE(cameraTargets, targetsBefore);
}

}  // namespace
