// Intersections, Bezier curves, float equality, bounds and the quad mesh.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "Tests/Support/VectorExpect.h"
#include "Runtime/_Common/ZentGeometry.h"
#include "Runtime/_Common/ZentMath.h"

namespace {

using namespace ZentFrame::Common;
using Platform::Math::Bounds;
using Platform::Math::Vector3;

using TestSupport::ExpectNear;

// Pins the results of the math helpers and the quad mesh with inputs small enough to check by
// hand. The cases call static functions and share no state, so they run in any order. Besides
// ordinary values they fix the edges callers meet: a ray parallel to its plane, a curve parameter
// past 1, a NaN coordinate, too few points, an unknown geometry. Those edges do not end alike,
// since some give a value, one gives null and others throw.
TEST(ZentMathTest, FloatEqualIsStrictlyWithinOneMillionth) {
    EXPECT_TRUE(ZentMath::FloatEqual(3.25f, 3.25f));
    EXPECT_TRUE(ZentMath::FloatEqual(0.0f, 5e-7f));
    EXPECT_FALSE(ZentMath::FloatEqual(0.0f, 1e-5f));
    EXPECT_FALSE(ZentMath::FloatEqual(0.0f, 1e-6f));
}

TEST(ZentMathTest, LineAndPlaneIntersections) {
    // t = (2 - 10) / -1 = 8, which carries the start from y 10 down to y 2.
    ExpectNear(ZentMath::GetIntersectionBetweenVectorAndHorizontalPlane({0, 10, 0}, {0, -1, 0}, 2.0f), {0, 2, 0});
    const Vector3 parallel = ZentMath::GetIntersectionBetweenVectorAndHorizontalPlane({0, 10, 0}, {1, 0, 0}, 2.0f);
    // A level ray never reaches the plane. One non-finite coordinate is enough to pass; which one
    // it is stays open.
    EXPECT_FALSE(std::isfinite(parallel.x) && std::isfinite(parallel.y) && std::isfinite(parallel.z));
    // Behind the start: t is negative, not refused.
    ExpectNear(ZentMath::GetIntersectionBetweenVectorAndPlane({0, 0, 5}, {0, 0, 1}, {0, 0, 1}, {0, 0, 2}), {0, 0, 2});
    // The normal faces against the ray and the plane point lies off it at y and z 9; only the
    // plane x = 4 matters.
    ExpectNear(ZentMath::GetIntersectionBetweenVectorAndPlane({1, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {4, 9, 9}), {4, 1, 0});
}

TEST(ZentMathTest, BezierAndItsTangent) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    ExpectNear(ZentMath::Bezier(p0, p1, p2, p3, 0.0f), p0);
    ExpectNear(ZentMath::Bezier(p0, p1, p2, p3, 1.0f), p3);
    // The weights at 0.5 are 1/8, 3/8, 3/8, 1/8: x = (3 + 9 + 4) / 8 = 2 and y = (6 + 6) / 8 =
    // 1.5.
    ExpectNear(ZentMath::Bezier(p0, p1, p2, p3, 0.5f), {2.0f, 1.5f, 0.0f});
    ExpectNear(ZentMath::Bezier(p0, p1, p2, p3, 2.0f), {2.0f, -12.0f, 0.0f});  // not clamped
    ExpectNear(ZentMath::BezierTangent(p0, p1, p2, p3, 0.5f), {1, 0, 0});
    ExpectNear(ZentMath::BezierTangent(p0, p1, p2, p3, 0.0f), glm::normalize(Vector3{1, 2, 0}));
    // Coinciding control points have a zero derivative. Normalising it blindly would give NaN, so
    // a zero vector is expected.
    ExpectNear(ZentMath::BezierTangent(p1, p1, p1, p1, 0.3f), {0, 0, 0});
}

TEST(ZentMathTest, BoundsOfPointsAndBoxes) {
    const std::vector<Vector3> points = {{1, 2, 3}, {-1, 5, 0}, {0, 0, 4}};
    const Bounds box = ZentMath::CalculateBounds(points);
    // The points span x -1 to 1, y 0 to 5 and z 0 to 4; extents are half of each span.
    ExpectNear(box.center, {0, 2.5f, 2});
    ExpectNear(box.extents, {1, 2.5f, 2});
    // A not-a-number coordinate never replaces one.
    const std::vector<Vector3> withNan = {{0, 0, 0}, {NAN, 1, 1}};
    ExpectNear(ZentMath::CalculateBounds(withNan).extents, {0, 0.5f, 0.5f});

    const std::vector<Vector3> one = {{1, 1, 1}};
    try {
        ZentMath::CalculateBounds(one);
        FAIL() << "one point made a box";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Points count is less than 2");
    }
    EXPECT_THROW(ZentMath::MergeBounds({}), std::invalid_argument);

    Bounds a, b;
    a.center = {0, 0, 0};
    a.extents = {0.5f, 0.5f, 0.5f};
    b.center = {3, 0, 0};
    b.extents = {0.5f, 0.5f, 0.5f};
    const std::vector<Bounds> single = {a};
    const Bounds merged1 = ZentMath::MergeBounds(single);
    ExpectNear(merged1.center, a.center);
    ExpectNear(merged1.extents, a.extents);
    const std::vector<Bounds> two = {a, b};
    const Bounds merged = ZentMath::MergeBounds(two);
    ExpectNear(merged.center, {1.5f, 0, 0});
    // The boxes cover x -0.5 to 0.5 and 2.5 to 3.5, together -0.5 to 3.5: centre 1.5, half size 2.
    ExpectNear(merged.extents, {2, 0.5f, 0.5f});
}

TEST(ZentGeometryTest, QuadFacesMinusZAndEachCallIsANewMesh) {
    const auto first = ZentGeometry::CreatePrimitiveMesh(Geometry::Quad);
    const auto second = ZentGeometry::CreatePrimitiveMesh(Geometry::Quad);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->vertices, second->vertices);
    // Edges 0 to 2, (1, 1), and 0 to 1, (1, 0), have a cross product along -z, so the winding
    // agrees with the normals checked below.
    EXPECT_EQ(first->triangles, (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
    const std::vector<Vector3> corners = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    EXPECT_EQ(first->vertices, corners);
    ASSERT_EQ(first->normals.size(), 4u);
    for (const Vector3& normal : first->normals) ExpectNear(normal, {0, 0, -1});

    // A cube is a known value without a mesh and gives null; a value outside the enum throws
    // instead.
    EXPECT_EQ(ZentGeometry::CreatePrimitiveMesh(Geometry::Cube), nullptr);
    try {
        ZentGeometry::CreatePrimitiveMesh(static_cast<Geometry>(7));
        FAIL() << "an unknown geometry made a mesh";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("geometry"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find('7'), std::string::npos);
    }
}

}  // namespace
