/*
 * Works on boxes through their corners: Encapsulate merges the corners and rebuilds with
 * FromMinMax, while the tests compare them axis by axis.
 */
#include "Platform/Math/Bounds.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

namespace Platform::Math {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds box;
    box.center = (min + max) * 0.5f;
    // abs accepts swapped corners: 4 and 0 on an axis give centre 2, extent 2.
    box.extents = glm::abs(max - min) * 0.5f;
    return box;
}

// A default box is a point at the origin, so growing it keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const Vector3& point) const {
    return glm::all(glm::greaterThanEqual(point, Min())) && glm::all(glm::lessThanEqual(point, Max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::greaterThanEqual(Max(), other.Min()));
}

}  // namespace Platform::Math
