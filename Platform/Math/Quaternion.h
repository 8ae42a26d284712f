#pragma once
// Quaternion: a rotation. A thin name over glm::quat (stored x, y, z, w; the
// constructor takes w first: Quaternion{w, x, y, z}). Compose with `a * b`
// (b first, then a); rotate a vector with `q * v`.
//
// Angles here are in degrees. Euler angles apply z, then x, then y, each
// about the world axes (Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x,
// Right) * AngleAxis(z, Forward)): yaw about y turns Forward towards Right.
//
//   Quaternion q = Rotations::Euler({0, 90, 0});   // q * Forward == Right
//   Quaternion look = Rotations::LookRotation(target - eye);

#include <glm/gtc/quaternion.hpp>

#include "Platform/Math/Vector3.h"

namespace Platform::Math {

using Quaternion = glm::quat;

namespace Rotations {

inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// The Euler angles (degrees, each in [0, 360)) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);
// The rotation that turns Forward to `forward` and keeps Up as close to `up`
// as it can. A zero `forward` gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::Up);
// Angle between two rotations in degrees, 0 to 180.
float Angle(const Quaternion& a, const Quaternion& b);

}  // namespace Rotations
}  // namespace Platform::Math
