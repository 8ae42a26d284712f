#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Bounds.h"
#include "Platform/Math/Color.h"
#include "Platform/Math/Matrix4x4.h"
#include "Platform/Math/Quaternion.h"

namespace {

using namespace Platform::Math;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RotationsTest, EulerTurnsAboutWorldAxesInZThenXThenYOrder) {
    ExpectNear(Rotations::Euler(0, 90, 0) * Vectors::Forward, Vectors::Right);
    ExpectNear(Rotations::Euler(90, 0, 0) * Vectors::Forward, Vectors::Down);  // pitch down
    ExpectNear(Rotations::Euler(0, 0, 90) * Vectors::Right, Vectors::Up);
    // z first, then x, then y: the up axis rolled to -x, then yawed about y to +z.
    ExpectNear(Rotations::Euler(0, 90, 90) * Vectors::Up, Vectors::Forward);
}

TEST(RotationsTest, EulerAnglesRoundTrip) {
    for (const Vector3 angles : {Vector3{10, 20, 30}, Vector3{350, 5, 180}, Vector3{0, 270, 45}, Vector3{80, 0, 0}}) {
        const Quaternion q = Rotations::Euler(angles);
        const Quaternion back = Rotations::Euler(Rotations::EulerAngles(q));
        EXPECT_LT(Rotations::Angle(q, back), 1e-2f) << angles.x << " " << angles.y << " " << angles.z;
    }
    ExpectNear(Rotations::EulerAngles(Rotations::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(RotationsTest, LookRotationPointsForwardAndKeepsUp) {
    const Vector3 direction = glm::normalize(Vector3{1, 1, 1});
    const Quaternion q = Rotations::LookRotation(direction);
    ExpectNear(q * Vectors::Forward, direction);
    EXPECT_NEAR(glm::dot(q * Vectors::Right, Vectors::Up), 0.0f, 1e-5f);  // no roll
    // Straight up with the default up still gives a valid rotation.
    ExpectNear(Rotations::LookRotation(Vectors::Up) * Vectors::Forward, Vectors::Up);
    EXPECT_EQ(Rotations::LookRotation(Vectors::Zero), Rotations::Identity);
}

TEST(MatricesTest, TrsScalesThenRotatesThenTranslates) {
    const Matrix4x4 m = Matrices::TRS({1, 2, 3}, Rotations::Euler(0, 90, 0), {2, 2, 2});
    ExpectNear(Matrices::MultiplyPoint3x4(m, Vectors::Forward), Vector3{3, 2, 3});
    ExpectNear(Matrices::MultiplyVector(m, Vectors::Forward), Vector3{2, 0, 0});
    ExpectNear(Matrices::MultiplyPoint(m, Vectors::Zero), Vector3{1, 2, 3});
}

TEST(BoundsTest, CentreAndExtentsAndGrowth) {
    Bounds box({1, 1, 1}, {2, 4, 6});
    ExpectNear(box.extents, {1, 2, 3});
    ExpectNear(box.Min(), {0, -1, -2});
    EXPECT_TRUE(box.Contains({2, 3, 4}));  // a corner counts
    EXPECT_FALSE(box.Contains({2.01f, 0, 0}));
    box.Encapsulate(Vector3{5, 0, 0});
    ExpectNear(box.Max(), {5, 3, 4});
    ExpectNear(box.Min(), {0, -1, -2});
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({5, 3, 4}, {6, 6, 6})));
    EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({5.5f, 0, 0}, {6, 1, 1})));
    ExpectNear(Bounds::FromMinMax({2, 2, 2}, {0, 0, 0}).extents, {1, 1, 1});  // swapped corners
}

TEST(ColorTest, LerpClampsAndTintMultiplies) {
    const Color red{1, 0, 0, 1};
    EXPECT_EQ(Color::Lerp(Color::Black(), red, 0.5f), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(Color::Lerp(Color::Black(), red, 2.0f), red);
    EXPECT_EQ(Color::LerpUnclamped(Color::Black(), red, 2.0f), (Color{2, 0, 0, 1}));
    EXPECT_EQ(red * (Color{0.5f, 1, 1, 0.5f}), (Color{0.5f, 0, 0, 0.5f}));
    EXPECT_EQ(Color(red.ToVector4()), red);
}

TEST(AnimationCurveTest, LinearIsExactAndClampedAtTheEnds) {
    const AnimationCurve fade = AnimationCurve::Linear(0, 1, 2, 0);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(fade.Evaluate(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(fade.Evaluate(-3.0f), 1.0f);
    EXPECT_FLOAT_EQ(fade.Evaluate(9.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 4, 1, 7).Evaluate(0.0f), 7.0f);  // one key
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurveTest, HermiteSegmentsFollowTheTangents) {
    // Flat ends: the smoothstep 3s^2 - 2s^3.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Slope 2 out of the first key over a span of 2: h10 * span * m at s = 0.5 is 0.125 * 2 * 2.
    const AnimationCurve bump{Keyframe{0, 0, 0, 2}, Keyframe{2, 0, 0, 0}};
    EXPECT_FLOAT_EQ(bump.Evaluate(1.0f), 0.5f);
    // An infinite tangent is a step.
    const AnimationCurve step{Keyframe{0, 3, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 5, 0, 0}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 3.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndUnique) {
    AnimationCurve curve{Keyframe{2, 20}, Keyframe{0, 0}, Keyframe{1, 10}};
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.Keys()[1].time, 1.0f);
    EXPECT_EQ(curve.AddKey(Keyframe{1, 99}), -1);
    EXPECT_EQ(curve.AddKey(Keyframe{1.5f, 15}), 2);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Keys().front().time, 1.0f);
    EXPECT_THROW(curve.RemoveKey(7), std::out_of_range);
}

}  // namespace
