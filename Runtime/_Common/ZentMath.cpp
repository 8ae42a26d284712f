/*
 * Intersects lines with planes, evaluates cubic Bezier curves and builds axis-aligned boxes around
 * points. The horizontal-plane version only supplies a normal and a point to the general
 * intersection, and MergeBounds reduces boxes to corners for CalculateBounds. A change to either
 * shared routine therefore reaches its wrapper too.
 */
#include "Runtime/_Common/ZentMath.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "Runtime/_Common/ZentConst.h"

namespace ZentFrame::Common {

using Vector3 = ZentMath::Vector3;
using Bounds = ZentMath::Bounds;

Vector3 ZentMath::GetIntersectionBetweenVectorAndPlane(const Vector3& startPos, const Vector3& dir,
                                                       const Vector3& planeNormal, const Vector3& planeOnePoint) {
    // Neither dir nor planeNormal needs unit length, since their scale cancels out. From y = 10
    // along (0, -2, 0) to the plane y = 0, t = -10 / -2 = 5 and the point lands at y = 0.
    const float t = glm::dot(planeNormal, planeOnePoint - startPos) / glm::dot(dir, planeNormal);
    return startPos + dir * t;
}

Vector3 ZentMath::GetIntersectionBetweenVectorAndHorizontalPlane(const Vector3& startPos, const Vector3& dirVec,
                                                                 float horizontal) {
    return GetIntersectionBetweenVectorAndPlane(startPos, dirVec, {0.0f, 1.0f, 0.0f}, {0.0f, horizontal, 0.0f});
}

Vector3 ZentMath::Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vector3 ZentMath::BezierTangent(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = 1.0f - t;
    // The derivative, grouped by control point. At t = 0 it is 3 * (p1 - p0), so it vanishes there
    // when p0 and p1 coincide.
    const Vector3 d = -3.0f * u * u * p0 + 3.0f * (u * u - 2.0f * u * t) * p1 + 3.0f * (2.0f * u * t - t * t) * p2 +
                      3.0f * t * t * p3;
    const float length = glm::length(d);
    return length > 1e-5f ? d / length : Vector3(0.0f);
}

// The tolerance is absolute: between floats of 16 or more the spacing exceeds 1e-6, so only
// identical values pass. Not-a-number equals nothing.
bool ZentMath::FloatEqual(float a, float b) { return std::abs(a - b) < ZentConst::ValueDefine::MINIMUM_DIFFERENCE; }

Bounds ZentMath::MergeBounds(std::span<const Bounds> boundsArray) {
    std::vector<Vector3> corners;
    // Eight corners per box mean that a single box already meets CalculateBounds's minimum of two
    // points, while an empty list reaches it with none and throws there.
    corners.reserve(boundsArray.size() * 8);
    for (const Bounds& box : boundsArray) {
        const Vector3 min = box.center - box.extents;
        const Vector3 max = box.center + box.extents;
        for (int x = 0; x < 2; ++x) {
            for (int y = 0; y < 2; ++y) {
                for (int z = 0; z < 2; ++z) {
                    corners.emplace_back(x ? max.x : min.x, y ? max.y : min.y, z ? max.z : min.z);
                }
            }
        }
    }
    return CalculateBounds(corners);
}

Bounds ZentMath::CalculateBounds(std::span<const Vector3> points) {
    if (points.size() < 2) throw std::invalid_argument("Points count is less than 2");
    Vector3 min = points.front();
    Vector3 max = points.front();
    for (std::size_t i = 1; i < points.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            // Strict comparisons: a not-a-number coordinate never replaces one.
            if (points[i][axis] < min[axis]) min[axis] = points[i][axis];
            if (points[i][axis] > max[axis]) max[axis] = points[i][axis];
        }
    }
    Bounds box;
    box.center = (min + max) * 0.5f;
    // Extents are half sizes: x values from 2 to 6 give center 4 and extent 2.
    box.extents = (max - min) * 0.5f;
    return box;
}

}  // namespace ZentFrame::Common
