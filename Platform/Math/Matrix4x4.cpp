/*
 * Builds affine matrices and applies them to points with w = 1 and to directions with w = 0, which
 * cancels the translation column.
 */
#include "Platform/Math/Matrix4x4.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Platform::Math::Matrices {

Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale) {
    return glm::translate(Identity, translation) * glm::mat4_cast(rotation) * glm::scale(Identity, scale);
}

Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
    const glm::vec4 h = m * glm::vec4(p, 1.0f);
    // With w = 0 there is nothing finite to divide by, so x, y, z are returned undivided.
    return h.w != 0.0f ? Vector3(h) / h.w : Vector3(h);
}

Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& p) { return Vector3(m * glm::vec4(p, 1.0f)); }

Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * glm::vec4(v, 0.0f)); }

}  // namespace Platform::Math::Matrices
