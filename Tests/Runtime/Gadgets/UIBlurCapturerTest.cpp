// One-shot blurred captures for UI backgrounds: sizes, which camera, when,
// what the target holds, and what happens without a core.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Render/CommandBufferPool.h"
#include "Runtime/Gadgets/UIBlurCapturer/UIBlurCapturer.h"
#include "Runtime/Gadgets/UIBlurCapturer/UIBlurCapturerCore.h"
#include "Runtime/Rendering/EffectPost/RadialBlurPost.h"
#include "Tests/Support/RenderWorld.h"

namespace {

using namespace ZentFrame::Gadgets::BlurCapturer;
using namespace Platform::Render;
using Platform::Engine::GameObject;
using ZentFrame::Rendering::EffectPost::RadialBlurPost;

// Drives blur captures through whole rendered frames and checks the target's size, its pixels and
// the commands traced on the way. A capturer asks the one live core for a capture, which allocates
// the target at once and arms the core; the target is filled later, when the core's target camera
// renders. Hence the usual order here: make the core, run a frame so that it learns the screen
// size, capture, then run another frame. The first fixture has a phone-sized screen for size
// checks, the second a 32x32 one for pixels and traces.
class UIBlurCapturerTest : public TestSupport::RenderWorld {
protected:
    UIBlurCapturerTest() : RenderWorld(1080, 2400) {}

    // The game object owns the core, so the reference holds only until that object is destroyed. A
    // null target is enough for tests that look at sizes and never need the capture filled.
    UIBlurCapturerCore& MakeCore(Camera* target) {
        auto& core = GameObject::Create("blur core")->AddComponent<UIBlurCapturerCore>();
        core.SetTargetCamera(target);
        return core;
    }
};

// Each side is shifted right, not divided by the setting: 1080 >> 3 = 135 and 2400 >> 3 = 300. No
// frame follows the capture, so the target exists as soon as Capture returns.
TEST_F(UIBlurCapturerTest, TargetIsTheScreenShiftedByDownsample) {
    auto& core = MakeCore(nullptr);
    Frame();  // the core takes the screen size on its first frame
    struct Case {
        int downsample, width, height;
    };
    for (const Case& c : {Case{3, 135, 300}, Case{0, 1080, 2400}, Case{35, 135, 300}}) {  // 35: low five bits give 3
        core.downsample = c.downsample;
        UIBlurCapturer capturer;
        capturer.Capture("ui-bg");
        auto texture = capturer.GetTargetTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        EXPECT_EQ(texture->format(), TextureFormat::ARGB32);
        EXPECT_EQ(texture->name(), "ui-bg");
    }
}

// No frame has run, so the core has no screen size yet. The lower limit of one pixel per side
// still gives a valid texture.
TEST_F(UIBlurCapturerTest, BeforeTheCoresFirstFrameTheTargetIsAtLeastOnePixel) {
    MakeCore(nullptr);
    UIBlurCapturer capturer;
    capturer.Capture("early");
    auto texture = capturer.GetTargetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 1);
}

// Two ways to have no core: none made yet, and one destroyed after a successful capture. In the
// second the capturer must also let go of the texture it already held, or a stale image would stay
// on show.
TEST_F(UIBlurCapturerTest, WithoutALiveCoreCaptureReleasesAndHoldsNothing) {
    UIBlurCapturer capturer;
    capturer.Capture("none");
    EXPECT_EQ(capturer.GetTargetTexture(), nullptr);

    auto& core = MakeCore(nullptr);
    Frame();
    capturer.Capture("first");
    ASSERT_NE(capturer.GetTargetTexture(), nullptr);
    // Destruction takes effect within the call, so Instance() is null on the next line without a
    // frame in between.
    Platform::Engine::DestroyImmediate(core.gameObject());
    EXPECT_EQ(UIBlurCapturerCore::Instance(), nullptr);
    capturer.Capture("second");
    EXPECT_EQ(capturer.GetTargetTexture(), nullptr);
}

// The core outlives its camera here. TargetCamera() must answer null then, not hand out the
// address of a destroyed object.
TEST_F(UIBlurCapturerTest, ADestroyedTargetCameraReadsAsNone) {
    auto& camera = MakeCamera("main", 8, 8);
    auto& core = MakeCore(&camera);
    EXPECT_EQ(core.TargetCamera(), &camera);
    Platform::Engine::DestroyImmediate(camera.gameObject());
    EXPECT_EQ(core.TargetCamera(), nullptr);
}

class UIBlurPixelsTest : public TestSupport::RenderWorld {
protected:
    UIBlurPixelsTest() : RenderWorld(32, 32) {}
};

// A lone white pixel shows the shape of the blur directly. The radial blur is switched on at full
// intensity only to prove that the capture is taken before it.
TEST_F(UIBlurPixelsTest, BlursASingleWhitePixelSymmetricallyAndLeavesOutThePosts) {
    auto& camera = MakeCamera("main", 32, 32);
    auto& core = GameObject::Create("blur core")->AddComponent<UIBlurCapturerCore>();
    core.SetTargetCamera(&camera);
    core.downsample = 0;
    core.iteration = 1;
    core.strength = 1.0f;
    auto& radial = GameObject::Create("fx")->AddComponent<RadialBlurPost>();
    radial.intensity = 1.0f;
    radial.iterations = 8;
    ShowImage(Image(32, 32, [](int x, int y) { return x == 16 && y == 16 ? glm::vec4(1.0f) : glm::vec4(0, 0, 0, 1); }));
    // Without this frame the capture below would be one pixel in size and the reads around (16,
    // 16) would mean nothing.
    Frame();  // the core's first frame

    UIBlurCapturer capturer;
    capturer.Capture("bg");
    // Dropping the first frame's lines leaves only the capturing frame for the order check at the
    // end.
    Pipeline().trace().Clear();
    Frame();
    const auto blurred = capturer.GetTargetTexture();
    ASSERT_NE(blurred, nullptr);
    const float centre = blurred->GetPixel(16, 16).r;
    // Strictly between 0 and 1: some light has left the pixel and some remains.
    EXPECT_GT(centre, 0.0f);
    EXPECT_LT(centre, 1.0f);
    // Left against right, below against above, then across against down. The last pair would
    // differ if the two blur directions used different widths. One step of an 8-bit channel,
    // 1/255, is allowed.
    for (int d = 1; d <= 3; ++d) {
        EXPECT_NEAR(blurred->GetPixel(16 - d, 16).r, blurred->GetPixel(16 + d, 16).r, 1.0f / 255) << d;
        EXPECT_NEAR(blurred->GetPixel(16, 16 - d).r, blurred->GetPixel(16, 16 + d).r, 1.0f / 255) << d;
        EXPECT_NEAR(blurred->GetPixel(16 - d, 16).r, blurred->GetPixel(16, 16 - d).r, 1.0f / 255) << d;
    }
    EXPECT_GT(blurred->GetPixel(17, 16).r, 0.0f);
    // The radial blur ran after the capture: the camera's image differs, the capture does not show it.
    const auto& lines = Pipeline().trace().Lines();
    auto at = [&](const std::string& prefix) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    };
    // Both iterators point into the same list, so the smaller one is the line traced earlier.
    EXPECT_LT(at("Blit _CameraColorA 32x32 -> bg"), at("BeginSample RadialBlurPostPass"));
}

// With no blur rounds the reduced copy is the result: 32 >> 1 = 16 pixels a side. The image is
// uniform, so shrinking cannot change its colour and any pixel will do for the check.
TEST_F(UIBlurPixelsTest, ZeroIterationsGiveTheReducedCopy) {
    auto& camera = MakeCamera("main", 32, 32);
    auto& core = GameObject::Create("blur core")->AddComponent<UIBlurCapturerCore>();
    core.SetTargetCamera(&camera);
    core.downsample = 1;
    core.iteration = 0;
    ShowImage(Image(32, 32, [](int, int) { return glm::vec4(0.2f, 0.4f, 0.6f, 1.0f); }));
    Frame();
    UIBlurCapturer capturer;
    capturer.Capture("copy");
    Frame();
    const auto copy = capturer.GetTargetTexture();
    EXPECT_EQ(copy->width(), 16);
    const glm::vec4 pixel = copy->GetPixel(3, 5);
    EXPECT_NEAR(pixel.r, 0.2f, 1.0f / 255);
    EXPECT_NEAR(pixel.b, 0.6f, 1.0f / 255);
}

// The core keeps one pending request, so the second Capture replaces the first. The request then
// waits through a frame in which no camera is the target and is spent in the first frame where one
// is.
TEST_F(UIBlurPixelsTest, OnlyTheLaterOfTwoRequestsIsFilledAndOnlyForTheTargetCamera) {
    auto& camera = MakeCamera("main", 32, 32);
    auto& other = MakeCamera("other", 32, 32, false);
    auto& core = GameObject::Create("blur core")->AddComponent<UIBlurCapturerCore>();
    core.SetTargetCamera(&other);
    core.downsample = 0;
    ShowImage(Image(32, 32, [](int, int) { return glm::vec4(1.0f); }));
    Frame();

    UIBlurCapturer first, second;
    first.Capture("first");
    second.Capture("second");
    core.SetTargetCamera(nullptr);  // no camera renders as the target: stays armed
    Frame();
    EXPECT_TRUE(core.CaptureArmed());
    core.SetTargetCamera(&camera);
    Frame();
    EXPECT_FALSE(core.CaptureArmed());
    // Blurring an all-white image leaves it white, so 1 here means filled. The first target was
    // allocated but never drawn into and still reads 0.
    EXPECT_NEAR(second.GetTargetTexture()->GetPixel(10, 10).r, 1.0f, 1.0f / 255);
    EXPECT_EQ(first.GetTargetTexture()->GetPixel(10, 10).r, 0.0f);
}

TEST_F(UIBlurPixelsTest, ACaptureTracesItsOwnCommandsOnlyOnce) {
    auto& camera = MakeCamera("main", 32, 32);
    auto& core = GameObject::Create("blur core")->AddComponent<UIBlurCapturerCore>();
    core.SetTargetCamera(&camera);
    core.downsample = 1;
    core.iteration = 1;
    Frame();
    UIBlurCapturer first, second;
    first.Capture("first");
    Frame();
    // The pass cleared its buffer before recording the second capture: nothing of the first runs again.
    second.Capture("second");
    // Cleared after the first capture's frame, so any command of the first that ran again would
    // show up as an extra line.
    Pipeline().trace().Clear();
    Frame();
    // Copy at half size, one pass into the intermediate, the other pass back. Each round is a
    // pair, so the result ends in the capturer's own target.
    const std::vector<std::string> expected = {
        "Blit _CameraColorA 32x32 -> second 16x16",
        "Blit second 16x16 -> BlurCapturerTemp 16x16 Hidden/_Zent/PostProcessing/GaussianBlur pass 0",
        "Blit BlurCapturerTemp 16x16 -> second 16x16 Hidden/_Zent/PostProcessing/GaussianBlur pass 1",
    };
    EXPECT_EQ(Pipeline().trace().LinesStartingWith("Blit "), expected);
}

// Capture arms the core and Release then takes the target away. The frame must disarm the core
// without drawing; a request left armed would be taken up again by later frames.
TEST_F(UIBlurPixelsTest, ATargetReleasedBeforeTheRenderSpendsTheRequest) {
    auto& camera = MakeCamera("main", 32, 32);
    auto& core = GameObject::Create("blur core")->AddComponent<UIBlurCapturerCore>();
    core.SetTargetCamera(&camera);
    Frame();
    UIBlurCapturer capturer;
    capturer.Capture("gone");
    capturer.Release();
    Pipeline().trace().Clear();
    Frame();
    EXPECT_FALSE(core.CaptureArmed());
    EXPECT_TRUE(Pipeline().trace().LinesStartingWith("Blit _CameraColorA 32x32 -> gone").empty());
}

TEST_F(UIBlurPixelsTest, DestroyingTheCoreReturnsItsBufferAndTarget) {
    // The counter is shared by the whole process, so the test compares against its starting value
    // instead of zero.
    const int before = CommandBufferPool::OutstandingCount();
    auto& camera = MakeCamera("main", 32, 32);
    auto& core = GameObject::Create("blur core")->AddComponent<UIBlurCapturerCore>();
    core.SetTargetCamera(&camera);
    Frame();
    UIBlurCapturer capturer;
    capturer.Capture("bg");
    Frame();
    // Read after the capture has rendered, so it includes both the core's intermediate and the
    // capturer's target.
    const long targets = RenderTarget::AllocatedCount();
    // The core holds one command buffer between frames and gives it back only when destroyed.
    EXPECT_EQ(CommandBufferPool::OutstandingCount(), before + 1);
    Platform::Engine::DestroyImmediate(core.gameObject());
    EXPECT_EQ(CommandBufferPool::OutstandingCount(), before);
    EXPECT_EQ(RenderTarget::AllocatedCount(), targets - 1);  // the intermediate; the consumer keeps its own
}

}  // namespace
