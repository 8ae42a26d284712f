#include "EngineFixture.h"
#include "Platform/Math/Vector4.h"

namespace EngineTests {
namespace {

using namespace Platform::Math;
using nlohmann::json;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public EngineTest {
protected:
    // root (at 10,0,0, yawed 90°) > middle (scaled 2, 1 forward) > leaf (1 forward, pitched 90°)
    void SetUp() override {
        root->transform().SetLocalPosition({10, 0, 0});
        root->transform().SetLocalRotation(Rotations::Euler(0, 90, 0));
        middle->SetParent(root, false);
        middle->transform().SetLocalPosition({0, 0, 1});
        middle->transform().SetLocalScale({2, 2, 2});
        leaf->SetParent(middle, false);
        leaf->transform().SetLocalPosition({0, 0, 1});
        leaf->transform().SetLocalRotation(Rotations::Euler(90, 0, 0));
    }

    Ref<GameObject> root = GameObject::Create("Root");
    Ref<GameObject> middle = GameObject::Create("Middle");
    Ref<GameObject> leaf = GameObject::Create("Leaf");
};

TEST_F(TransformTest, WorldValuesComposeThroughThreeLevels) {
    ExpectNear(middle->transform().Position(), {11, 0, 0});
    ExpectNear(leaf->transform().Position(), {13, 0, 0});  // 1 forward, doubled by the middle's scale
    ExpectNear(leaf->transform().Forward(), Vectors::Down);
    ExpectNear(leaf->transform().Up(), Vectors::Right);
    ExpectNear(leaf->transform().LossyScale(), {2, 2, 2});

    const Matrix4x4 m = leaf->transform().LocalToWorldMatrix();
    ExpectNear(Vector3(m * Vector4(0, 0, 0, 1)), {13, 0, 0});
    ExpectNear(leaf->transform().TransformPoint({0, 0, 1}), {13, -2, 0});
    ExpectNear(leaf->transform().InverseTransformPoint({13, -2, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SettingWorldValuesWritesTheLocalOnes) {
    leaf->transform().SetPosition({10, 4, 0});
    ExpectNear(leaf->transform().Position(), {10, 4, 0});
    ExpectNear(leaf->transform().LocalPosition(), {0, 2, -0.5f});  // in the middle's scaled, yawed frame
    leaf->transform().SetRotation(Rotations::Identity);
    ExpectNear(leaf->transform().Forward(), Vectors::Forward);
    ExpectNear(leaf->transform().LocalRotation() * Vectors::Forward, Vectors::Left);
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    const Vector3 world = leaf->transform().Position();
    const Quaternion rotation = leaf->transform().Rotation();
    leaf->SetParent(nullptr);  // world values stay by default
    ExpectNear(leaf->transform().Position(), world);
    EXPECT_LT(Rotations::Angle(leaf->transform().Rotation(), rotation), 1e-2f);
    ExpectNear(leaf->transform().LossyScale(), {2, 2, 2});

    leaf->SetParent(root, true);
    ExpectNear(leaf->transform().Position(), world);
    ExpectNear(leaf->transform().LocalPosition(), {0, 0, 3});

    leaf->transform().SetParent(&middle->transform(), false);  // local values stay, world moves
    ExpectNear(leaf->transform().LocalPosition(), {0, 0, 3});
    ExpectNear(leaf->transform().Position(), {17, 0, 0});
}

// The convention every camera, projection and ray relies on.
TEST_F(TransformTest, ACameraLooksAlongItsForwardAndViewSpaceLooksDownMinusZ) {
    auto camera = GameObject::Create("Camera");
    camera->transform().SetPosition({0, 1, -10});
    camera->transform().LookAt({0, 1, 0});
    ExpectNear(camera->transform().Forward(), Vectors::Forward);
    ExpectNear(camera->transform().Right(), Vectors::Right);  // x right, y up, z forward: left-handed

    const Matrix4x4 view = camera->transform().WorldToViewMatrix();
    ExpectNear(Matrices::MultiplyPoint3x4(view, {0, 1, -5}), {0, 0, -5});  // in front: negative z
    ExpectNear(Matrices::MultiplyPoint3x4(view, {1, 2, -10}), {1, 1, 0});  // right is +x, up is +y
    ExpectNear(Matrices::MultiplyPoint3x4(camera->transform().ViewToWorldMatrix(), {0, 0, -5}), {0, 1, -5});

    camera->transform().SetLocalScale({3, 3, 3});  // the view stays rigid
    ExpectNear(Matrices::MultiplyPoint3x4(camera->transform().WorldToViewMatrix(), {0, 1, -5}), {0, 0, -5});
}

TEST_F(TransformTest, LayerIsKeptInRange) {
    EXPECT_EQ(root->Layer(), 0);
    root->SetLayer(31);
    EXPECT_EQ(root->Layer(), 31);
    EXPECT_THROW(root->SetLayer(32), std::invalid_argument);
    EXPECT_THROW(root->SetLayer(-1), std::invalid_argument);
    EXPECT_EQ(root->Layer(), 31);
}

class TransformSceneTest : public EngineTest {};

TEST_F(TransformSceneTest, SceneFilesGiveLocalTransformsAndLayers) {
    const json scene = json::parse(R"({
      "objects": [
        { "id": 1, "name": "Rig", "layer": 5,
          "transform": { "position": [0, 0, 5], "euler": [0, 90, 0], "scale": [2, 2, 2] } },
        { "id": 2, "name": "Lens", "parent": 1,
          "transform": { "position": [0, 1, 1], "rotation": [0, 0, 0, 1] } }
      ] })");
    SceneManager::LoadSceneFromJson(scene, LoadSceneMode::Single, "Rig");
    auto rig = GameObject::Find("Rig");
    auto lens = GameObject::Find("Lens");
    ASSERT_TRUE(rig && lens);
    EXPECT_EQ(rig->Layer(), 5);
    EXPECT_EQ(lens->Layer(), 0);
    ExpectNear(lens->transform().LocalPosition(), {0, 1, 1});  // local to the parent, not kept in world
    ExpectNear(lens->transform().Position(), {2, 2, 5});
    ExpectNear(lens->transform().Forward(), Vectors::Right);
}

TEST_F(TransformSceneTest, BadTransformsAndLayersRefuseTheWholeScene) {
    const char* bad[] = {
        R"({ "objects": [ { "name": "A", "layer": 32 } ] })",
        R"({ "objects": [ { "name": "A", "layer": 1.5 } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "position": [1, 2] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "position": [1, "x", 3] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "rotation": [0, 0, 0, 0] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "rotation": [0, 0, 0, 1], "euler": [0, 0, 0] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "positon": [0, 0, 0] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": [0, 0, 0] } ] })",
    };
    auto keep = GameObject::Create("Kept");
    for (const char* text : bad) {
        EXPECT_THROW(SceneManager::LoadSceneFromJson(json::parse(text), LoadSceneMode::Single, "Bad"), SceneLoadError)
            << text;
    }
    EXPECT_TRUE(keep);  // a refused scene changes nothing
    EXPECT_FALSE(GameObject::Find("A"));
}

}  // namespace
}  // namespace EngineTests
