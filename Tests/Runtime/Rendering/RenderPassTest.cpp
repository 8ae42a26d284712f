// The render pass base and the two screen-grab features: camera kinds, the
// profiling bracket, the buffer's life, grab sizes, refraction filtering and
// order, and a missing shader.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Render/CommandBufferPool.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Runtime/Rendering/EffectPost/RadialBlurPost.h"
#include "Runtime/Rendering/Passes/RenderBasePass.h"
#include "Runtime/Rendering/RendererFeatures/GrabTextureFeature.h"
#include "Runtime/Rendering/RendererFeatures/RefractionFeature.h"
#include "Runtime/_Common/ZentGeometry.h"
#include "Tests/Support/RenderWorld.h"

namespace {

using namespace ZentFrame::Rendering;
using namespace Platform::Render;
using Platform::Engine::GameObject;
using ZentFrame::Common::ZentConst;

class RenderPassTest : public TestSupport::RenderWorld {};

// Records which steps ran; can be told to fail inside DoExecute.
class ProbePass : public RenderPass::RenderBasePass {
public:
    // The name given to the base comes back in the trace as "BeginSample ProbePass" and "EndSample
    // ProbePass", so the searches below depend on it.
    ProbePass() : RenderBasePass("ProbePass") { renderPassEvent = PassEvent(700); }
    int setups = 0, executes = 0;
    bool fail = false;

protected:
    void SetupMaterial() override { ++setups; }
    void DoExecute(RenderContext&, RenderingData&) override {
        // Counted before the throw, so a failing run still shows up as one execution.
        ++executes;
        if (fail) throw std::runtime_error("probe failed");
    }
};

// Owns the probe and lends it to the renderer by reference. The tests read `pass` straight after
// AddFeature, which works because Create has run by then.
class ProbeFeature : public PipelineFeature {
public:
    std::unique_ptr<ProbePass> pass;
    void Create() override { pass = std::make_unique<ProbePass>(); }
    void AddPasses(CameraRenderer& renderer, RenderingData&) override { renderer.Enqueue(*pass); }
    void Dispose() override { pass->Dispose(); }
};

// One camera and one feature serve all four kinds. Both counters must match `runs`, so an unwanted
// kind is turned away before SetupMaterial and not just before DoExecute.
TEST_F(RenderPassTest, OnlyGameAndSceneViewCamerasGetSetUpAndExecuted) {
    auto& probe = *Pipeline().defaultRenderer().AddFeature<ProbeFeature>().pass;
    auto& camera = MakeCamera("cam", 8, 8);
    struct Case {
        CameraType type;
        int runs;
    };
    for (const Case& c : {Case{CameraType::Game, 1}, Case{CameraType::SceneView, 1}, Case{CameraType::Preview, 0},
                          Case{CameraType::Reflection, 0}}) {
        // The counters add up over frames on the shared probe; without this reset the SceneView
        // case would read 2 instead of 1.
        probe.setups = probe.executes = 0;
        camera.cameraType = c.type;
        Frame();
        EXPECT_EQ(probe.setups, c.runs) << static_cast<int>(c.type);
        EXPECT_EQ(probe.executes, c.runs) << static_cast<int>(c.type);
    }
}

// A camera of 0 by 0 pixels has no colour texture. SetupMaterial still runs because the camera
// kind is accepted; DoExecute is what depends on the texture, so the two counts differ.
TEST_F(RenderPassTest, GameCameraWithoutColourTextureIsSetUpButNotExecuted) {
    auto& probe = *Pipeline().defaultRenderer().AddFeature<ProbeFeature>().pass;
    MakeCamera("cam", 0, 0);
    Frame();
    EXPECT_EQ(probe.setups, 1);
    EXPECT_EQ(probe.executes, 0);
}

TEST_F(RenderPassTest, AFailingPassClosesItsScopeAndIsNotSubmitted) {
    auto& probe = *Pipeline().defaultRenderer().AddFeature<ProbeFeature>().pass;
    probe.fail = true;
    MakeCamera("cam", 8, 8);
    Frame();
    EXPECT_EQ(probe.executes, 1);
    // DoExecute did run, yet the trace holds no opening line, because recorded commands reach the
    // trace only when the buffer is submitted.
    EXPECT_TRUE(Pipeline().trace().LinesStartingWith("BeginSample ProbePass").empty());
    EXPECT_TRUE(log.Contains(Platform::Engine::LogLevel::Error, "probe failed"));
    // The scope was closed on the buffer: it reads begin, end.
    probe.fail = false;
    Pipeline().trace().Clear();
    Frame();
    // An opening line left over from the failed frame would make two of them here against one
    // closing line.
    EXPECT_EQ(Pipeline().trace().LinesStartingWith("BeginSample ProbePass").size(), 1u);
    EXPECT_EQ(Pipeline().trace().LinesStartingWith("EndSample ProbePass").size(), 1u);
}

TEST_F(RenderPassTest, DisposeReturnsTheBufferOnce) {
    // The pool's count is shared, so the test compares with the count at the start and not with
    // zero.
    const int before = CommandBufferPool::OutstandingCount();
    {
        ProbePass pass;
        EXPECT_EQ(CommandBufferPool::OutstandingCount(), before + 1);
        EXPECT_EQ(pass.ProfilingName(), "ProbePass");
        pass.Dispose();
        // The second call must find nothing left to return; a double return would take the count
        // to before - 1.
        pass.Dispose();
        EXPECT_FALSE(pass.HoldsCommandBuffer());
        EXPECT_EQ(CommandBufferPool::OutstandingCount(), before);
    }
    // Leaving the block destroys the pass, a third chance to return the buffer, and the count must
    // not move again.
    EXPECT_EQ(CommandBufferPool::OutstandingCount(), before);
}

// Each grab side is the camera side divided by the scale, with the remainder dropped and 1 as the
// least. Half of 1081 x 1921 gives 540 x 960; a quarter of 3 x 2 gives 0 x 0, which is raised to 1
// x 1.
TEST_F(RenderPassTest, GrabTargetSizeFollowsTheScale) {
    struct Case {
        ZentConst::ResolutionScale scale;
        int cameraW, cameraH, grabW, grabH;
    };
    const Case cases[] = {
        {ZentConst::ResolutionScale::Quarter, 1080, 1920, 270, 480},
        {ZentConst::ResolutionScale::Half, 1081, 1921, 540, 960},
        {ZentConst::ResolutionScale::Full, 100, 60, 100, 60},
        {static_cast<ZentConst::ResolutionScale>(0), 100, 60, 100, 60},  // guarded: read as Full
        {ZentConst::ResolutionScale::Quarter, 3, 2, 1, 1},               // at least one pixel
    };
    auto& feature = Pipeline().defaultRenderer().AddFeature<RendererFeature::GrabTextureFeature>();
    auto& camera = MakeCamera("cam", 8, 8);
    for (const Case& c : cases) {
        camera.SetPixelSize(c.cameraW, c.cameraH);
        feature.resolutionScale = c.scale;  // copied into the pass at the next camera
        Pipeline().trace().Clear();
        Frame();
        const auto& grab = feature.Pass()->GrabTarget();
        ASSERT_TRUE(grab && grab->HasTexture());
        EXPECT_EQ(grab->rt()->width(), c.grabW);
        EXPECT_EQ(grab->rt()->height(), c.grabH);
        EXPECT_EQ(grab->rt()->filterMode, FilterMode::Point);
        const std::string size = std::to_string(c.grabW) + "x" + std::to_string(c.grabH);
        const std::vector<std::string> expected = {
            "BeginSample GrabTexturePass",
            "Blit _CameraColorA " + std::to_string(c.cameraW) + "x" + std::to_string(c.cameraH) +
                " -> _GrabTexture " + size,
            "SetGlobalTexture _GrabTexture _GrabTexture " + size,
            "EndSample GrabTexturePass",
        };
        const auto& lines = Pipeline().trace().Lines();
        auto begin = std::find(lines.begin(), lines.end(), expected[0]);
        ASSERT_NE(begin, lines.end());
        // Compared as one unbroken run from the opening line, so a missing, extra or reordered
        // command fails.
        EXPECT_EQ(std::vector<std::string>(begin, begin + 4), expected);
    }
}

TEST_F(RenderPassTest, GrabTargetIsKeptUntilTheDescriptionChanges) {
    auto& feature = Pipeline().defaultRenderer().AddFeature<RendererFeature::GrabTextureFeature>();
    auto& camera = MakeCamera("cam", 64, 64);
    Frame();
    // Taken by value, so it goes on naming the first frame's target after the pass has replaced
    // its own.
    const auto first = feature.Pass()->GrabTarget();
    Frame();
    EXPECT_EQ(feature.Pass()->GrabTarget(), first);
    // A new camera size changes the size worked out for the grab, so the old target no longer fits
    // its description.
    camera.SetPixelSize(32, 32);
    Frame();
    EXPECT_NE(feature.Pass()->GrabTarget(), first);
}

// A quad at `z` in front of the camera, `size` wide, with `shader`.
GameObject& Quad(const std::string& name, float z, float size, const std::string& shader, glm::vec4 color) {
    auto object = GameObject::Create(name);
    object->transform().SetPosition({0.0f, 0.0f, z});
    object->transform().SetLocalScale({size, size, 1.0f});
    object->AddComponent<MeshFilter>().sharedMesh =
        ZentFrame::Common::ZentGeometry::CreatePrimitiveMesh(ZentFrame::Common::Geometry::Quad);
    // Each quad gets a material of its own, so a test can change the render queue of one without
    // affecting the others.
    auto material = Material::Create(Shader::Find(shader));
    material->SetVector("_BaseColor", color);
    object->AddComponent<MeshRenderer>().sharedMaterial = material;
    return *object;
}

// The near glass is created before the far one, so the order "far glass near glass" has to come
// from sorting by distance, 8 before 4. "solid" is kept out by its shader. The opaque-queue glass
// has the right shader, but its queue of 2000 lies below the filter's lower bound of 2501.
TEST_F(RenderPassTest, RefractionDrawsOnlyTaggedTransparentObjectsBackToFront) {
    Pipeline().defaultRenderer().AddFeature<RendererFeature::GrabTextureFeature>();
    // Added second, so it sits at index 1 of Features(), which the cast near the end relies on.
    Pipeline().defaultRenderer().AddFeature<RendererFeature::RefractionFeature>();
    auto& camera = MakeCamera("cam", 32, 32);
    camera.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Quad("near glass", 4.0f, 0.5f, "Platform/Refraction", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    Quad("far glass", 8.0f, 0.5f, "Platform/Refraction", glm::vec4(1.0f));
    Quad("solid", 6.0f, 0.5f, "Platform/Lit", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    auto& opaqueGlass = Quad("opaque-queue glass", 5.0f, 0.5f, "Platform/Refraction", glm::vec4(1.0f));
    opaqueGlass.GetComponent<MeshRenderer>()->sharedMaterial->renderQueue = 2000;
    Frame();
    // A draw call traces one line with the object names in draw order, so this line tells both
    // which objects passed the filter and how they were sorted.
    const auto draws = Pipeline().trace().LinesStartingWith("DrawRenderers RefractionObjects");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0], "DrawRenderers RefractionObjects far glass near glass");
    // The near glass shows the grabbed background (blue) through its red tint: black.
    const glm::vec4 centre = camera.OutputImage()->GetPixel(16, 16);
    EXPECT_NEAR(centre.r, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.b, 0.0f, 1e-3f);
    // Around it the unobstructed background stays blue.
    EXPECT_NEAR(camera.OutputImage()->GetPixel(1, 1).b, 1.0f, 1e-3f);

    // The pass's settings as the camera set-up made them.
    auto* refraction = dynamic_cast<RendererFeature::RefractionFeature*>(Pipeline().defaultRenderer().Features()[1]);
    ASSERT_NE(refraction, nullptr);
    const FilteringSettings& filter = refraction->Pass()->FilteringSettings();
    EXPECT_EQ(filter.renderQueueRange.lowerBound, 2501);
    EXPECT_EQ(filter.renderQueueRange.upperBound, 5000);
    // -1 has all bits set, so no layer is shut out; the queue range and the shader do the
    // narrowing.
    EXPECT_EQ(filter.layerMask, -1);
    EXPECT_EQ(filter.renderingLayerMask, 0xffffffffu);
    EXPECT_EQ(refraction->Pass()->DrawingSettings().sortingCriteria, static_cast<unsigned>(SortingCommonTransparent));
    EXPECT_EQ(static_cast<int>(refraction->Pass()->renderPassEvent), 510);
}

// Runs two equal frames and looks only at the second, because commands left over from an earlier
// recording can show up only once there has been one. The 32 x 32 camera gives a 16 x 16 grab, so
// the feature's scale is a half unless it is set.
TEST_F(RenderPassTest, EachFrameTracesEveryCommandOfTheGrabAndRefractionPassesOnce) {
    Pipeline().defaultRenderer().AddFeature<RendererFeature::GrabTextureFeature>();
    Pipeline().defaultRenderer().AddFeature<RendererFeature::RefractionFeature>();
    MakeCamera("cam", 32, 32);
    Quad("glass", 4.0f, 0.5f, "Platform/Refraction", glm::vec4(1.0f));
    Frame();
    // Each pass cleared its buffer before recording again (and the refraction pass after its
    // first submission): nothing of the first frame, nor the scope's opening, runs twice.
    Pipeline().trace().Clear();
    Frame();
    const std::vector<std::string> expected = {
        "BeginSample GrabTexturePass",
        "Blit _CameraColorA 32x32 -> _GrabTexture 16x16",
        "SetGlobalTexture _GrabTexture _GrabTexture 16x16",
        "EndSample GrabTexturePass",
        "BeginSample RefractionObjectsPass",
        "DrawRenderers RefractionObjects glass",
        "EndSample RefractionObjectsPass",
    };
    const auto& lines = Pipeline().trace().Lines();
    const auto begin = std::find(lines.begin(), lines.end(), expected.front());
    // The range runs from the grab's opening line to the refraction's first closing line; a
    // command replayed between them makes it longer than the seven expected lines.
    const auto end = std::find(lines.begin(), lines.end(), expected.back());
    ASSERT_NE(begin, lines.end());
    ASSERT_NE(end, lines.end());
    EXPECT_EQ(std::vector<std::string>(begin, end + 1), expected);
}

// The two features are independent: refraction does not need the grab pass in order to draw, and
// does not set the texture itself.
TEST_F(RenderPassTest, WithoutTheGrabFeatureNoGrabTextureIsSetAndRefractionStillDraws) {
    Pipeline().defaultRenderer().AddFeature<RendererFeature::RefractionFeature>();
    MakeCamera("cam", 16, 16);
    Quad("glass", 4.0f, 0.5f, "Platform/Refraction", glm::vec4(1.0f));
    Frame();
    EXPECT_EQ(Pipeline().globals().Find(ZentConst::ShaderProp::GrabTex()), nullptr);
    EXPECT_EQ(Pipeline().trace().LinesStartingWith("DrawRenderers RefractionObjects glass").size(), 1u);
}

TEST_F(RenderPassTest, ARendererTakesOneFeatureOfAKind) {
    auto& renderer = Pipeline().defaultRenderer();
    renderer.AddFeature<RendererFeature::GrabTextureFeature>();
    EXPECT_THROW(renderer.AddFeature<RendererFeature::GrabTextureFeature>(), std::logic_error);
}

// A post whose shader nobody provides: its pass has no material, records
// nothing and leaves the image alone.
class MissingShaderPass : public RenderPass::FullScreenEffectPass {
public:
    MissingShaderPass() : FullScreenEffectPass("MissingShaderPass", Shader::Find("Hidden/Nobody/Provides")) {}
};

class MissingShaderPost : public EffectPost::BaseEffectPost<MissingShaderPass> {
protected:
    // Makes the pass that CurrentPass() returns. The pass exists even though its shader does not,
    // which is why the test expects a pass with a null material.
    void Initialize() override { Pass = std::make_unique<MissingShaderPass>(); }
    void DoSetup() override {}
};

// The gradient gives each pixel its own pair of red and green, so a shift, flip or blur would
// show. Neighbours differ by 1/8, about 32 steps of 1/255, far above the tolerance of one step.
TEST_F(RenderPassTest, AMissingShaderLeavesTheImageUnchanged) {
    EXPECT_EQ(ZentConst::Shaders::PostImpact(), nullptr);  // not provided by this platform
    auto& camera = MakeCamera("main", 8, 8);
    auto image = Image(8, 8, [](int x, int y) { return glm::vec4(x / 8.0f, y / 8.0f, 0.5f, 1.0f); });
    ShowImage(image);
    auto& post = GameObject::Create("fx")->AddComponent<MissingShaderPost>();
    Frame();
    ASSERT_NE(post.CurrentPass(), nullptr);
    EXPECT_EQ(post.CurrentPass()->EffectMaterial(), nullptr);
    EXPECT_TRUE(Pipeline().trace().LinesStartingWith("SwapCameraColor").empty());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const glm::vec4 expected = image->GetPixel(x, y), actual = camera.OutputImage()->GetPixel(x, y);
            EXPECT_NEAR(actual.r, expected.r, 1.0f / 255);
            EXPECT_NEAR(actual.g, expected.g, 1.0f / 255);
        }
    }
}

}  // namespace
