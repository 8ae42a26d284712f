/*
 * Checks how transforms combine along a hierarchy, how kept world values follow changes, which way
 * cameras look, and how scene files set transforms and layers. The first group of tests shares a
 * chain of three objects built in SetUp, and many expected positions can be worked out by hand
 * from its numbers. The second group builds its objects from scene JSON, including a chain deep
 * enough to overflow the stack if a walk over it were recursive. Positions after rotations are
 * compared with a tolerance, while the deep chain uses whole numbers and exact equality.
 */
#include "EngineFixture.h"
#include "Platform/Math/Vector4.h"

namespace EngineTests {
namespace {

using namespace Platform::Math;
using nlohmann::json;

// Compares each axis on its own with an absolute tolerance. Exact equality would fail after
// rotations, because the cosine of 90 degrees is not quite zero in float.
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
        // Passing false keeps the local values. Keeping world values instead would give middle a
        // local yaw of -90 to cancel the root's, and nothing below resets its rotation.
        middle->SetParent(root, false);
        middle->transform().SetLocalPosition({0, 0, 1});
        middle->transform().SetLocalScale({2, 2, 2});
        leaf->SetParent(middle, false);
        leaf->transform().SetLocalPosition({0, 0, 1});
        leaf->transform().SetLocalRotation(Rotations::Euler(90, 0, 0));
    }

    // These initialisers run after the EngineTest base is constructed and before SetUp, which
    // relies on the three objects being there.
    Ref<GameObject> root = GameObject::Create("Root");
    Ref<GameObject> middle = GameObject::Create("Middle");
    Ref<GameObject> leaf = GameObject::Create("Leaf");
};

TEST_F(TransformTest, WorldValuesComposeThroughThreeLevels) {
    // The root's yaw turns local z into world x, so one step forward from x = 10 ends at 11.
    ExpectNear(middle->transform().Position(), {11, 0, 0});
    ExpectNear(leaf->transform().Position(), {13, 0, 0});  // 1 forward, doubled by the middle's scale
    // The pitch turns forward to down and up to forward; the root's yaw then turns that forward to
    // the right.
    ExpectNear(leaf->transform().Forward(), Vectors::Down);
    ExpectNear(leaf->transform().Up(), Vectors::Right);
    ExpectNear(leaf->transform().LossyScale(), {2, 2, 2});

    const Matrix4x4 m = leaf->transform().LocalToWorldMatrix();
    ExpectNear(Vector3(m * Vector4(0, 0, 0, 1)), {13, 0, 0});
    // The point is scaled to (0, 0, 2), pitched to (0, -2, 0) and then moved by the leaf's
    // position (13, 0, 0).
    ExpectNear(leaf->transform().TransformPoint({0, 0, 1}), {13, -2, 0});
    ExpectNear(leaf->transform().InverseTransformPoint({13, -2, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SettingWorldValuesWritesTheLocalOnes) {
    leaf->transform().SetPosition({10, 4, 0});
    ExpectNear(leaf->transform().Position(), {10, 4, 0});
    // Seen from middle at (11, 0, 0) the offset is (-1, 4, 0). Undoing the yaw gives (0, 4, -1),
    // and dividing by the scale of 2 gives (0, 2, -0.5).
    ExpectNear(leaf->transform().LocalPosition(), {0, 2, -0.5f});  // in the middle's scaled, yawed frame
    leaf->transform().SetRotation(Rotations::Identity);
    ExpectNear(leaf->transform().Forward(), Vectors::Forward);
    // With no world rotation, the local one has to cancel the root's yaw, so it turns forward to
    // the left.
    ExpectNear(leaf->transform().LocalRotation() * Vectors::Forward, Vectors::Left);
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    const Vector3 world = leaf->transform().Position();
    const Quaternion rotation = leaf->transform().Rotation();
    leaf->SetParent(nullptr);  // world values stay by default
    ExpectNear(leaf->transform().Position(), world);
    // Compared by angle because a quaternion and its negative stand for the same rotation.
    EXPECT_LT(Rotations::Angle(leaf->transform().Rotation(), rotation), 1e-2f);
    ExpectNear(leaf->transform().LossyScale(), {2, 2, 2});

    leaf->SetParent(root, true);
    ExpectNear(leaf->transform().Position(), world);
    // The root is at x = 10 and unscaled, so the distance of 3 along world x becomes 3 along its
    // local z.
    ExpectNear(leaf->transform().LocalPosition(), {0, 0, 3});

    leaf->transform().SetParent(&middle->transform(), false);  // local values stay, world moves
    ExpectNear(leaf->transform().LocalPosition(), {0, 0, 3});
    // Local z of 3 is doubled by middle's scale and added to its x of 11, which gives 17.
    ExpectNear(leaf->transform().Position(), {17, 0, 0});
}

// World values are kept between reads: each change above a transform must reach it.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
    ExpectNear(leaf->transform().Position(), {13, 0, 0});  // read once, so the chain's values are kept
    root->transform().SetLocalPosition({0, 5, 0});
    // Middle is now at (1, 5, 0), and the leaf is 2 further along x because of the scale.
    ExpectNear(leaf->transform().Position(), {3, 5, 0});
    middle->transform().SetLocalScale({1, 1, 1});
    ExpectNear(leaf->transform().Position(), {2, 5, 0});
    ExpectNear(leaf->transform().LossyScale(), {1, 1, 1});
    root->transform().SetRotation(Rotations::Identity);
    // Without the yaw, local z is world z again: one step to middle and one more to the leaf.
    ExpectNear(leaf->transform().Position(), {0, 5, 2});
    ExpectNear(leaf->transform().Forward(), Vectors::Down);
    middle->transform().SetLocalEulerAngles({0, 180, 0});
    // Middle stays at (0, 5, 1) but faces backwards, so the leaf's step of 1 leads back to z = 0.
    ExpectNear(leaf->transform().Position(), {0, 5, 0});
    // Sets a world value on a transform that has a parent: with the root at (0, 5, 0), middle's
    // local position becomes (1, -4, 1), which the steps below build on.
    middle->transform().SetPosition({1, 1, 1});
    ExpectNear(leaf->transform().Position(), {1, 1, 0});
    root->transform().Translate({0, 0, 10});
    ExpectNear(leaf->transform().Position(), {1, 1, 10});

    // Re-parenting the middle (its leaf comes along) with local values kept.
    auto other = GameObject::Create("Other");
    other->transform().SetLocalPosition({100, 0, 0});
    // Reading first means Other already has kept world values when middle joins it.
    ExpectNear(other->transform().Position(), {100, 0, 0});
    middle->SetParent(other, false);
    // Middle's local (1, -4, 1) now counts from x = 100, and the leaf is still one step back along
    // z.
    ExpectNear(leaf->transform().Position(), {101, -4, 0});
    // Index 3 picks the matrix column that holds the translation.
    ExpectNear(Vector3(leaf->transform().LocalToWorldMatrix()[3]), {101, -4, 0});
    other->transform().SetLocalScale({2, 2, 2});
    // Scaling Other doubles middle's local offset to (2, -8, 2) and the leaf's step back to 2.
    ExpectNear(leaf->transform().TransformPoint({0, 0, 0}), {102, -8, 0});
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
    // If the scale entered the view matrix, the depth would be -5/3 instead of -5.
    ExpectNear(Matrices::MultiplyPoint3x4(camera->transform().WorldToViewMatrix(), {0, 1, -5}), {0, 0, -5});
}

TEST_F(TransformTest, LayerIsKeptInRange) {
    EXPECT_EQ(root->Layer(), 0);
    root->SetLayer(31);
    EXPECT_EQ(root->Layer(), 31);
    EXPECT_THROW(root->SetLayer(32), std::invalid_argument);
    EXPECT_THROW(root->SetLayer(-1), std::invalid_argument);
    // The two refused calls must leave the last valid layer in place.
    EXPECT_EQ(root->Layer(), 31);
}

class TransformSceneTest : public EngineTest {};

// One per link of the deep chain below, with a per-frame hook so it joins the frame lists.
class ChainLink : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
ENGINE_REGISTER_COMPONENT(ChainLink, "TransformTestChainLink");

// Every walk over a hierarchy (loading, world values, activation, searches,
// destruction) must be a loop, or this chain overflows the stack.
TEST_F(TransformSceneTest, ATenThousandDeepChainLoadsWorksAndGoes) {
    constexpr int kDepth = 10'000;
    json objects = json::array();
    for (int i = kDepth - 1; i >= 0; --i) {  // deepest first: each object comes before its parent
        json entry = {{"id", i},
                      {"name", "link" + std::to_string(i)},
                      {"transform", {{"position", {0, 0, 1}}}},
                      {"components", json::array({{{"type", "TransformTestChainLink"}}})}};
        // Link 0 is the only one without a parent and becomes the top.
        if (i > 0) entry["parent"] = i - 1;
        objects.push_back(std::move(entry));
    }
    // The JSON has no name of its own, so the scene name is passed in.
    SceneManager::LoadSceneFromJson(json{{"objects", std::move(objects)}}, LoadSceneMode::Single, "Chain");

    Ref<GameObject> top = GameObject::Find("link0");
    Ref<GameObject> bottom = GameObject::Find("link9999");
    ASSERT_TRUE(top && bottom);
    // Link i sits at z = i + 1, so the last one is at 10000. Whole numbers of this size are exact
    // in float, so no tolerance is needed.
    EXPECT_EQ(bottom->transform().Position(), (Vector3{0, 0, kDepth}));
    // The count includes the component on top itself.
    EXPECT_EQ(top->GetComponentsInChildren<ChainLink>().size(), static_cast<std::size_t>(kDepth));
    StepFrames(1);
    EXPECT_EQ(bottom->GetComponent<ChainLink>()->updates, 1);

    top->transform().SetLocalPosition({0, 0, 1 - kDepth});
    // The top is now at -9999 and the 9999 links below it add 1 each, which gives 0.
    EXPECT_EQ(bottom->transform().Position(), (Vector3{0, 0, 0}));
    // Only the top's own flag changes, yet the last link has to see it through the whole chain,
    // and again when the top is switched back on.
    top->SetActive(false);
    EXPECT_FALSE(bottom->ActiveInHierarchy());
    EXPECT_EQ(top->GetComponentInChildren<ChainLink>(), nullptr);
    EXPECT_FALSE(bottom->GetComponent<ChainLink>()->isActiveAndEnabled());
    top->SetActive(true);
    EXPECT_TRUE(bottom->GetComponent<ChainLink>()->isActiveAndEnabled());

    // Loading an empty scene in Single mode destroys the whole chain at once.
    SceneManager::LoadSceneFromJson(json::parse(R"({ "objects": [] })"), LoadSceneMode::Single, "Empty");
    EXPECT_FALSE(top);
    EXPECT_FALSE(bottom);
}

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
    // The layer is not inherited from the parent.
    EXPECT_EQ(lens->Layer(), 0);
    ExpectNear(lens->transform().LocalPosition(), {0, 1, 1});  // local to the parent, not kept in world
    // The rig doubles (0, 1, 1) to (0, 2, 2), turns it to (2, 2, 0) and adds its own position (0,
    // 0, 5).
    ExpectNear(lens->transform().Position(), {2, 2, 5});
    ExpectNear(lens->transform().Forward(), Vectors::Right);
}

TEST_F(TransformSceneTest, BadTransformsAndLayersRefuseTheWholeScene) {
    // 1e39 is a valid JSON number that fits a double but exceeds the float range, which ends near
    // 3.4e38. A rotation of four zeros has no length and cannot be normalised. Giving both
    // rotation and euler is refused even when they agree. The key "positon" must stay misspelled,
    // as that case checks that unknown keys are refused.
    const char* bad[] = {
        R"({ "objects": [ { "name": "A", "layer": 32 } ] })",
        R"({ "objects": [ { "name": "A", "layer": 1.5 } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "position": [1, 2] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "position": [1, "x", 3] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "rotation": [0, 0, 0, 0] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "position": [1e39, 0, 0] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "scale": [1e39, 0, 0] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "euler": [0, -1e39, 0] } } ] })",
        R"({ "objects": [ { "name": "A", "transform": { "rotation": [1e39, 0, 0, 1] } } ] })",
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
    // No bad text may leave its object behind, not even one whose fault lies in the transform and
    // not in the object's name.
    EXPECT_FALSE(GameObject::Find("A"));
}

}  // namespace
}  // namespace EngineTests
