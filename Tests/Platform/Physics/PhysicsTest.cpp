// Ray casts over box and plane colliders.

#include <gtest/gtest.h>

#include <array>

#include "Platform/Engine/EngineCore.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/PlaneCollider.h"
#include "Platform/Physics/Physics.h"

namespace {

using namespace Platform::Physics;
using Platform::Engine::GameObject;

// Casts rays at box and plane colliders and checks the hits for distance, point, normal and
// collider. The fixture gives the tests an engine and a log capture, and the tests put colliders
// into the scene by adding components to game objects. The static Raycast calls take no scene
// argument, so the colliders must exist before the ray is cast.
class PhysicsTest : public ::testing::Test {
protected:
    Platform::Engine::LogCapture log;
    Platform::Engine::Engine engine;
};

TEST_F(PhysicsTest, BoxesTurnWithTheirTransformAndReportTheEntryPoint) {
    auto box = GameObject::Create("box");
    box->transform().SetPosition({0, 0, 5});
    box->transform().SetEulerAngles({0, 45, 0});
    auto& collider = box->AddComponent<BoxCollider>();
    const auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    // The box centre is 5 away and half the diagonal of its unit square is sqrt(0.5), about 0.707,
    // so the ray enters at about 4.293. Unturned, it would enter at 4.5.
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(0.5f), 1e-4f);  // the turned box's corner points at the ray
    EXPECT_EQ(hit->collider.Get(), &collider);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), 3.0f));  // too short
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1})));        // starts inside
}

TEST_F(PhysicsTest, PlanesAreOneSidedAndFinite) {
    auto plane = GameObject::Create("plane");
    plane->transform().SetPosition({0, 1, 0});
    plane->AddComponent<PlaneCollider>();
    const auto down = Physics::Raycast(Ray({2, 10, 3}, {0, -1, 0}));
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->point.y, 1.0f, 1e-5f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Ray({2, -10, 3}, {0, 1, 0})));
    // The plane reaches 5 units either side of its centre, so x = 6 misses.
    EXPECT_FALSE(Physics::Raycast(Ray({6, 10, 0}, {0, -1, 0})));  // beyond the 10 x 10 plane
}

TEST_F(PhysicsTest, NonAllocFillsAtMostTheBufferAndHonoursTheLayerMask) {
    for (int i = 0; i < 4; ++i) {
        auto floor = GameObject::Create("floor");
        floor->transform().SetPosition({0, static_cast<float>(i), 0});
        floor->AddComponent<PlaneCollider>();
        if (i == 3) floor->SetLayer(Physics::IgnoreRaycastLayer);
    }
    std::array<RaycastHit, 2> small;
    // Three floors match the default mask, but the count returned stops at the buffer's two.
    EXPECT_EQ(Physics::RaycastInto(Ray({0, 50, 0}, {0, -1, 0}), small), 2);
    std::array<RaycastHit, 10> large;
    EXPECT_EQ(Physics::RaycastInto(Ray({0, 50, 0}, {0, -1, 0}), large), 3);
    // A mask of -1 has all bits set, so the floor on IgnoreRaycastLayer counts too.
    EXPECT_EQ(Physics::RaycastInto(Ray({0, 50, 0}, {0, -1, 0}), large, 1000.0f, -1), 4);
}

}  // namespace
