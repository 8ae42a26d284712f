// Paths, camera and UI alignment, height sampling, handler registration,
// safe destruction and the component helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Platform/Engine/Delegate.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/PlaneCollider.h"
#include "Platform/Physics/Physics.h"
#include "Platform/UI/CanvasScaler.h"
#include "Tests/Support/VectorExpect.h"
#include "Runtime/_Common/ZentExtension.h"
#include "Runtime/_Common/ZentHelper.h"
#include "Tests/Support/RenderWorld.h"

namespace {

using namespace ZentFrame::Common;
using Platform::Engine::GameObject;
using Platform::Math::Vector2;
using Platform::Math::Vector3;

// Allows a small difference, as the expected points come out of float matrix and trigonometry
// work.
void ExpectNear(const Vector3& actual, const Vector3& expected) { TestSupport::ExpectNear(actual, expected, 1e-4f); }

TEST(ZentHelperPathTest, SplitsProjectPaths) {
    // The result starts at the "Assets" folder; a path without one has no such part and throws.
    EXPECT_EQ(ZentHelper::GetAssetPath("/home/me/Game/Assets/Art/hero.png"), "Assets/Art/hero.png");
    EXPECT_THROW(ZentHelper::GetAssetPath("/home/me/Game/Art/hero.png"), std::out_of_range);
    EXPECT_EQ(ZentHelper::GetAssetFile("Art/Heroes/hero.png"), "hero.png");
    EXPECT_EQ(ZentHelper::GetFolderPath("Art/Heroes/hero.png"), "Art/Heroes");
    // Without a slash the whole text is the file name, but there is no folder to return, so
    // GetFolderPath throws instead of giving "".
    EXPECT_EQ(ZentHelper::GetAssetFile("hero.png"), "hero.png");
    EXPECT_THROW(ZentHelper::GetFolderPath("hero.png"), std::out_of_range);
    EXPECT_EQ(ZentExtension::ForPath("Art\\Heroes/Big\\hero.png"), "Art/Heroes/Big/hero.png");
    EXPECT_EQ(ZentHelper::GetAbsolutePath("save/a.txt"),
              Platform::App::Application::persistentDataPath().string() + "/save/a.txt");
}

// The screen is 400 by 800, so the aspect is 0.5 and the centre is at pixel (200, 400). The
// numbers below rest on both.
class ZentHelperSceneTest : public TestSupport::RenderWorld {
protected:
    ZentHelperSceneTest() : RenderWorld(400, 800) {}
};

TEST_F(ZentHelperSceneTest, ScreenPointOntoAHorizontalPlane) {
    auto& camera = MakeCamera("cam", 400, 800);
    camera.gameObject().transform().SetPosition({0, 10, 0});
    // Looking straight down, the usual up direction (0, 1, 0) would be parallel to the view and
    // fix no rotation, so world +z is given as up.
    camera.gameObject().transform().LookAt({0, 0, 0}, {0, 0, 1});
    // The screen centre looks straight down onto y = 2.
    ExpectNear(ZentHelper::ScreenToWorldPointOnHorizontal({200, 400}, 2.0f, camera), {0, 2, 0});

    camera.orthographic = true;
    // Half the view's height: the 400 pixels from the centre to the top edge cover 5 units.
    camera.orthographicSize = 5.0f;
    // Orthographic: the top edge of the screen is 5 units "up" in the view (world +z here).
    ExpectNear(ZentHelper::ScreenToWorldPointOnHorizontal({200, 800}, 0.0f, camera), {0, 0, 5});
}

// Positions come back in the camera's own space, where ahead is -z, so distance 3 gives z = -3.
// With h = 3 * tan(45°) = 3, the corner lies at x = 3 * 0.5 = 1.5 and y = 3.
TEST_F(ZentHelperSceneTest, UiPositionAndScaleAlignToTheCamera) {
    auto& camera = MakeCamera("cam", 400, 800);
    camera.fieldOfView = 90.0f;  // tan(45°) = 1: half height equals the distance
    // An overlay UI point at the screen's centre lies straight ahead.
    ExpectNear(ZentHelper::AlignUiToCameraPosition(nullptr, {200, 400, 0}, camera, 3.0f), {0, 0, -3});
    // At the top-right corner: (h * aspect, h, -z).
    ExpectNear(ZentHelper::AlignUiToCameraPosition(nullptr, {400, 800, 0}, camera, 3.0f), {1.5f, 3, -3});

    auto& scaler = GameObject::Create("canvas")->AddComponent<Platform::UI::CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 1.0f;  // match height: 2h / rh
    // 2h = 6 units of view height shared among 1920 reference units.
    EXPECT_NEAR(ZentHelper::AlignUiToCameraScale(scaler, camera, 3.0f), 6.0f / 1920.0f, 1e-7f);
    scaler.matchWidthOrHeight = -2.0f;  // counts as 0: match width, 2h * aspect / rw
    // The view is 6 * 0.5 = 3 units wide, shared among 1080 reference units.
    EXPECT_NEAR(ZentHelper::AlignUiToCameraScale(scaler, camera, 3.0f), 6.0f * 0.5f / 1080.0f, 1e-7f);
}

TEST_F(ZentHelperSceneTest, NdcSpansTheViewAtDistanceZ) {
    auto& camera = MakeCamera("cam", 400, 800);
    camera.fieldOfView = 90.0f;
    camera.gameObject().transform().SetPosition({1, 2, 3});
    // The camera looks along +z from (1, 2, 3): view -z is world +z.
    ExpectNear(ZentHelper::NDCToWorldPositionWithoutZ(camera, {0, 0}, 4.0f), {1, 2, 7});
    // At distance 4 the half height is 4 and the half width 4 * 0.5 = 2. NDC (1, 1) is the
    // top-right corner, so both are added to the camera's position.
    ExpectNear(ZentHelper::NDCToWorldPositionWithoutZ(camera, {1, 1}, 4.0f), {1 + 2, 2 + 4, 7});
}

TEST_F(ZentHelperSceneTest, SampleHeightIsTheHighestHitBelow) {
    // With no collider in the scene the answer is 0, the same as for a real hit at height 0.
    EXPECT_FLOAT_EQ(ZentHelper::SampleHeight({0, 0}), 0.0f);
    auto floor = GameObject::Create("floor");
    floor->transform().SetPosition({0, -3, 0});
    floor->AddComponent<Platform::Physics::PlaneCollider>();
    // A hit below zero is returned as it is, not raised to the 0 that stands for no hit.
    EXPECT_FLOAT_EQ(ZentHelper::SampleHeight({1, 1}), -3.0f);
    EXPECT_FLOAT_EQ(ZentHelper::SampleHeight({50, 0}), 0.0f);  // off the plane's edge

    auto low = GameObject::Create("low");
    low->transform().SetPosition({0, 1.5f, 0});
    // The box is one unit high around its centre: 1.5 + 0.5 = 2.
    low->AddComponent<Platform::Physics::BoxCollider>();  // top at 2
    auto high = GameObject::Create("high");
    high->transform().SetPosition({0, 4.5f, 0});
    high->AddComponent<Platform::Physics::BoxCollider>();  // top at 5
    // Floor, low and high box all lie under this point, at -3, 2 and 5; the highest wins.
    EXPECT_FLOAT_EQ(ZentHelper::SampleHeight({0, 0}), 5.0f);

    high->SetLayer(Platform::Physics::Physics::IgnoreRaycastLayer);  // left out by the default filter
    EXPECT_FLOAT_EQ(ZentHelper::SampleHeight({0, 0}), 2.0f);
}

// Two methods with the same signature, so the test can change the object or the method alone and
// see that both take part in the comparison.
struct Listener {
    void Heard(int) {}
    void Other(int) {}
};

TEST(ZentHelperDelegateTest, RegisteredMeansSameMethodOnTheVeryObject) {
    Platform::Engine::Delegate<void(int)> source;
    Listener a, b;
    source.Add(&a, &Listener::Heard);
    using Handler = Platform::Engine::Delegate<void(int)>::Handler;
    EXPECT_TRUE(ZentHelper::DelegateHandlerRegistered(&source, Handler(&a, &Listener::Heard)));
    EXPECT_FALSE(ZentHelper::DelegateHandlerRegistered(&source, Handler(&b, &Listener::Heard)));
    EXPECT_FALSE(ZentHelper::DelegateHandlerRegistered(&source, Handler(&a, &Listener::Other)));
    // A null source counts as having no handlers. The signature is spelled out because nullptr
    // gives the compiler nothing to deduce it from.
    EXPECT_FALSE(ZentHelper::DelegateHandlerRegistered<void(int)>(nullptr, Handler(&a, &Listener::Heard)));
}

// An empty component that the test can add and look for without other behaviour getting in the
// way.
class Marker : public Platform::Engine::Component {
public:
    bool RunInEditMode() const override { return true; }
};

// Destruction depends on the play state: while playing, the target lives until the end of the
// frame; in edit mode it goes at once. The test flips the engine between the two and uses Frame()
// to let deferred destruction happen.
TEST_F(ZentHelperSceneTest, ComponentHelpersAndSafeDestroy) {
    auto object = GameObject::Create("holder");
    Marker& first = ZentExtension::AcquireComponent<Marker>(*object);
    // Asked through a component this time, and the Marker already there is returned instead of a
    // second one being added.
    EXPECT_EQ(&ZentExtension::AcquireComponent<Marker>(first), &first);

    ZentExtension::DestroyComponent<Platform::Render::Camera>(*object);  // none there: nothing happens
    EXPECT_NE(object->GetComponent<Marker>(), nullptr);

    ZentExtension::DestroyComponent<Marker>(first);  // playing: deferred to the end of the frame
    EXPECT_NE(object->GetComponent<Marker>(), nullptr);
    Frame();
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);

    engine.SetPlaying(false);
    // The first Marker is gone, so this adds a new one.
    ZentExtension::AcquireComponent<Marker>(*object);
    ZentExtension::DestroyComponent<Marker>(*object);  // edit mode: at once
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);

    // Null is accepted and does nothing.
    ZentHelper::SafeDestroy(nullptr);
    ZentHelper::SafeDestroy(object.Get());
    // Still in edit mode, so the object is gone without a frame and its handle tests false.
    EXPECT_FALSE(object);
    engine.SetPlaying(true);
    auto later = GameObject::Create("later");
    ZentHelper::SafeDestroy(later.Get());
    // Playing again: the handle stays valid after the call and turns false only once the frame has
    // run.
    EXPECT_TRUE(later);
    Frame();
    EXPECT_FALSE(later);
}

}  // namespace
