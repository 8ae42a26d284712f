/*
 * Builds and takes apart rotations in degrees, converting to radians for glm. Euler multiplies
 * three AngleAxis turns, and EulerAngles reads the angles back from the matrix of that same
 * product, so the order must change in both together.
 */
#include "Platform/Math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace Platform::Math::Rotations {
namespace {

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds to exactly 360
// when 360 is added, and the last line turns that into 0.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const float length = glm::length(axis);
    if (length == 0.0f) return Identity;
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quaternion Euler(const Vector3& degrees) {
    return AngleAxis(degrees.y, Vectors::Up) * AngleAxis(degrees.x, Vectors::Right) *
           AngleAxis(degrees.z, Vectors::Forward);
}

// R = Ry * Rx * Rz; with m(row, col): m(1,2) = -sin x, m(0,2)/m(2,2) give y, m(1,0)/m(1,1) give z.
Vector3 EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the entry just past 1, where asin would give NaN.
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: z is folded into y
        // With z taken as 0, the first column is (cos y, 0, -sin y), which still determines y when
        // x is within about a degree of 90 or 270.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length == 0.0f) return Identity;
    const Vector3 f = forward / length;
    Vector3 right = glm::cross(up, f);
    // A zero `up` also ends here, as its cross product has no length.
    if (glm::length(right) < 1e-6f) {
        // `up` is parallel to `forward`: any right angle to forward will do.
        right = glm::cross(std::abs(f.y) < 0.9f ? Vectors::Up : Vectors::Right, f);
    }
    right = glm::normalize(right);
    const Vector3 trueUp = glm::cross(f, right);
    glm::mat3 basis(1.0f);
    // The columns are the images of Right, Up and Forward, in that order.
    basis[0] = right;
    basis[1] = trueUp;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the cap at 1
    // keeps acos in range.
    const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

}  // namespace Platform::Math::Rotations
