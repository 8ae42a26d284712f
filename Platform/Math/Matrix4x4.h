#pragma once
// Matrix4x4: a 4x4 float matrix, column-major, acting on column vectors
// (m * Vector4{p, 1}). A thin name over GLM. Builders for the usual affine
// transforms are below; Transform.h gives an object's local-to-world matrix.
//
//   Matrix4x4 m = Matrices::TRS(position, rotation, scale);
//   Vector3 world = Matrices::MultiplyPoint(m, local);

#include <glm/mat4x4.hpp>

#include "Platform/Math/Quaternion.h"
#include "Platform/Math/Vector3.h"

namespace Platform::Math {

using Matrix4x4 = glm::mat4;

namespace Matrices {

inline constexpr Matrix4x4 Identity{1.0f};

// Scale, then rotate, then translate.
Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);
// The point m takes p to (with the perspective divide when m projects).
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);
// Affine only: the point's image ignoring the bottom row.
Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p);
// A direction: rotation and scale, no translation.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v);

}  // namespace Matrices
}  // namespace Platform::Math
