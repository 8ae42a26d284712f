#pragma once
// Line and plane intersections, cubic Bezier curves, float equality and
// bounding boxes. Pure functions, safe on any thread.

#include <span>

#include "Platform/Math/Bounds.h"
#include "Platform/Math/Vector3.h"

namespace ZentFrame::Common {

class ZentMath {
public:
    using Vector3 = Platform::Math::Vector3;
    using Bounds = Platform::Math::Bounds;

    // Where the line through startPos along dir meets the plane. Not guarded:
    // a direction parallel to the plane gives non-finite components, and the
    // point may lie behind the start.
    static Vector3 GetIntersectionBetweenVectorAndPlane(const Vector3& startPos, const Vector3& dir,
                                                        const Vector3& planeNormal, const Vector3& planeOnePoint);
    static Vector3 GetIntersectionBetweenVectorAndHorizontalPlane(const Vector3& startPos, const Vector3& dirVec,
                                                                  float horizontal);
    // t is not clamped.
    static Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);
    // Unit tangent, or zero where the derivative is (almost) zero.
    static Vector3 BezierTangent(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);
    // |a - b| < 1e-6.
    static bool FloatEqual(float a, float b);
    // Throws std::invalid_argument("Points count is less than 2") for an empty list.
    static Bounds MergeBounds(std::span<const Bounds> boundsArray);
    // Throws std::invalid_argument("Points count is less than 2") for fewer than 2 points.
    static Bounds CalculateBounds(std::span<const Vector3> points);
};

}  // namespace ZentFrame::Common
