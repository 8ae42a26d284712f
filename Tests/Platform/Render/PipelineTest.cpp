// The pipeline on pixels: cameras and their conversions, the rasteriser,
// pass order, and the bloom stage driven by volumes.

#include <gtest/gtest.h>

#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Volume.h"
#include "Tests/Support/RenderWorld.h"

namespace {

using namespace Platform::Render;
using Platform::Engine::GameObject;
using Platform::Math::Vector3;

// Renders small scenes through the pipeline and reads back pixels and trace lines to check the
// result. Tests build a scene from cameras, squares, an image or volumes, call Frame to render it,
// and then look at the camera's output image or the pipeline's trace. Scene changes show up only
// after another Frame, so tests that alter a volume render again before reading. The camera
// conversions and the volume profile are tested directly, without a frame.
class PipelineTest : public TestSupport::RenderWorld {
protected:
    // A square of `size` facing the camera (clockwise as seen from -z), at depth z.
    GameObject& Square(const std::string& name, float z, float size, glm::vec4 color, bool flipped = false) {
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        // The index order decides which side is the front: 0, 2, 1 runs clockwise seen from -z,
        // and swapping to 0, 1, 2 turns the face away so that the rasteriser culls it.
        mesh->SetTriangles(flipped ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                                   : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
        mesh->RecalculateNormals();
        auto object = GameObject::Create(name);
        object->transform().SetPosition({0, 0, z});
        object->transform().SetLocalScale({size, size, 1});
        object->AddComponent<MeshFilter>().sharedMesh = mesh;
        auto material = Material::Create(Shader::Find("Platform/Lit"));
        material->SetVector("_BaseColor", color);
        object->AddComponent<MeshRenderer>().sharedMaterial = material;
        // The local handle ends here, so the reference stays valid only because the object lives
        // on in the engine without it.
        return *object;
    }
};

TEST_F(PipelineTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first but without the main camera tag, so being first in creation order is not enough
    // to be chosen.
    auto& side = MakeCamera("side", 4, 4, false);
    auto& first = MakeCamera("first", 4, 4);
    auto& second = MakeCamera("second", 4, 4);
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    (void)side;
}

TEST_F(PipelineTest, CameraSizeAspectAndConversions) {
    auto object = GameObject::Create("cam");
    auto& camera = object->AddComponent<Camera>();
    EXPECT_EQ(camera.pixelWidth(), 64);  // the screen's size by default
    camera.SetPixelSize(200, 100);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    object->transform().SetPosition({1, 2, 3});
    const Vector3 ahead{1, 2, 13};
    // The point lies 10 units straight ahead of the camera at (1, 2, 3), so it lands in the middle
    // of the 200 x 100 image, at (100, 50), and z carries the depth of 10 rather than a normalised
    // value.
    const Vector3 screen = camera.WorldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 100.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 50.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f);
    // Going to the world and back must return the same pixel and depth; an off-centre point is
    // used so that a wrong aspect or a swapped axis would show.
    const Vector3 back = camera.ScreenToWorldPoint({150, 80, 5});
    const Vector3 again = camera.WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 150.0f, 1e-2f);
    EXPECT_NEAR(again.y, 80.0f, 1e-2f);
    EXPECT_NEAR(again.z, 5.0f, 1e-4f);
    EXPECT_NEAR(camera.WorldToViewportPoint({1, 2, 13}).x, 0.5f, 1e-5f);
}

TEST_F(PipelineTest, RasteriserDrawsFrontFacesNearestFirstWins) {
    auto& camera = MakeCamera("cam", 32, 32);
    Square("far red", 10.0f, 4.0f, {1, 0, 0, 1});
    Square("near green", 5.0f, 1.0f, {0, 1, 0, 1});
    // Nearest of the three, so without culling it would win the depth test and turn the centre
    // blue.
    Square("back face", 3.0f, 1.0f, {0, 0, 1, 1}, /*flipped=*/true);
    Frame();
    const Texture& out = *camera.OutputImage();
    const glm::vec4 centre = out.GetPixel(16, 16);
    EXPECT_GT(centre.g, 0.3f);  // the near square covers the centre, the culled back face does not
    EXPECT_EQ(centre.r, 0.0f);
    EXPECT_EQ(centre.b, 0.0f);
    const glm::vec4 ring = out.GetPixel(16, 16 + 4);  // outside the near square, inside the far one
    EXPECT_GT(ring.r, 0.3f);
    EXPECT_EQ(ring.g, 0.0f);
    EXPECT_EQ(out.GetPixel(0, 0), glm::vec4(0, 0, 0, 1));  // background
}

TEST_F(PipelineTest, CullingMaskLeavesOutOtherLayers) {
    auto& camera = MakeCamera("cam", 16, 16);
    Square("hidden", 5.0f, 2.0f, {1, 1, 1, 1}).SetLayer(5);
    // Clears bit 5 alone, the layer the square was put on, so the camera still draws the other
    // layers and the centre keeps the background colour.
    camera.cullingMask = ~(1 << 5);
    Frame();
    EXPECT_EQ(camera.OutputImage()->GetPixel(8, 8), glm::vec4(0, 0, 0, 1));
}

// Marks its event in the trace.
class EventPass : public PipelinePass {
public:
    EventPass(int event, std::string name) : name_(std::move(name)) { renderPassEvent = PassEvent(event); }
    void Execute(RenderContext& context, RenderingData&) override { context.trace().Add("Pass " + name_); }

private:
    std::string name_;
};

// Owns the passes, because Enqueue is handed references and the objects must outlive the frame.
// Create fills the list out of event order, with two passes sharing event 500, and AddPasses
// queues the same objects again for each camera. The expected order can therefore come only from a
// stable sort by event.
class EventFeature : public PipelineFeature {
public:
    std::vector<std::unique_ptr<EventPass>> passes;
    void Create() override {
        passes.push_back(std::make_unique<EventPass>(610, "610"));
        passes.push_back(std::make_unique<EventPass>(500, "500 first"));
        passes.push_back(std::make_unique<EventPass>(590, "590"));
        passes.push_back(std::make_unique<EventPass>(500, "500 second"));
    }
    void AddPasses(CameraRenderer& renderer, RenderingData&) override {
        for (auto& pass : passes) renderer.Enqueue(*pass);
    }
};

TEST_F(PipelineTest, PassesRunByEventStableForTiesAndCamerasByDepth) {
    Pipeline().defaultRenderer().AddFeature<EventFeature>();
    // Created before the other camera but given the greater depth, so creation order and depth
    // order disagree and the trace shows which one counts.
    auto& late = MakeCamera("late", 4, 4);
    late.depth = 1.0f;
    MakeCamera("early", 4, 4);
    Frame();
    std::vector<std::string> order;
    for (const auto& line : Pipeline().trace().Lines()) {
        // Other trace lines are left out, so the comparison depends on nothing but camera starts
        // and the marked passes.
        if (line.starts_with("Pass ") || line.starts_with("BeginCamera ")) order.push_back(line);
    }
    const std::vector<std::string> oneCamera = {"Pass 500 first", "Pass 500 second", "Pass 590", "Pass 610"};
    std::vector<std::string> expected = {"BeginCamera early"};
    expected.insert(expected.end(), oneCamera.begin(), oneCamera.end());
    expected.push_back("BeginCamera late");
    expected.insert(expected.end(), oneCamera.begin(), oneCamera.end());
    EXPECT_EQ(order, expected);
}

TEST_F(PipelineTest, BloomTintFromTheStrongestGlobalVolumeShowsOnBrightPixels) {
    auto& camera = MakeCamera("cam", 32, 32);
    ShowImage(Image(32, 32, [](int x, int y) { return x >= 12 && x < 20 && y >= 12 && y < 20 ? glm::vec4(2, 2, 2, 1) : glm::vec4(0, 0, 0, 1); }));
    Frame();
    // The bright square starts at x = 12, so x = 10 is black until bloom spreads light to it.
    const glm::vec4 withoutBloom = camera.OutputImage()->GetPixel(10, 16);
    EXPECT_EQ(withoutBloom.r, 0.0f);

    auto& weak = GameObject::Create("weak")->AddComponent<Volume>();
    Bloom& weakBloom = weak.sharedProfile->Add<Bloom>();
    weakBloom.intensity.Override(1.0f);
    weakBloom.tint.Override({0, 0, 1, 1});
    auto& strong = GameObject::Create("strong")->AddComponent<Volume>();
    // Both volumes override the same settings, so priority alone decides. The tints share no
    // channel, which means a blend of the two would show up as blue in the glow.
    strong.priority = 1.0f;
    Bloom& strongBloom = strong.sharedProfile->Add<Bloom>();
    strongBloom.intensity.Override(1.0f);
    strongBloom.tint.Override({1, 0, 0, 1});
    Frame();
    const glm::vec4 glow = camera.OutputImage()->GetPixel(10, 16);  // just outside the bright square
    EXPECT_GT(glow.r, 0.01f);
    EXPECT_EQ(glow.g, 0.0f);
    EXPECT_EQ(glow.b, 0.0f);

    strongBloom.active = false;  // the weaker volume's tint takes over
    Frame();
    EXPECT_GT(camera.OutputImage()->GetPixel(10, 16).b, 0.01f);
    EXPECT_EQ(camera.OutputImage()->GetPixel(10, 16).r, 0.0f);
}

TEST_F(PipelineTest, ProfileAddsFindsAndRemovesItsBloom) {
    VolumeProfile profile;
    EXPECT_EQ(profile.TryGet<Bloom>(), nullptr);
    Bloom& added = profile.Add<Bloom>();
    EXPECT_FALSE(added.tint.overrideState);
    // Adding a type the profile already holds returns the existing component instead of a second
    // one.
    EXPECT_EQ(&profile.Add<Bloom>(), &added);
    const auto weak = profile.WeakGet<Bloom>();
    // The profile holds the sole owning pointer, so removal destroys the component: the weak
    // pointer expires and the reference in added must not be used from here on.
    profile.Remove<Bloom>();
    EXPECT_FALSE(profile.Has<Bloom>());
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(profile.Add<Bloom>(true).intensity.overrideState);
}

}  // namespace
