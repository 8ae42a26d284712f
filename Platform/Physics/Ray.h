#pragma once
// A ray: an origin and a unit direction (normalised on construction).

#include <glm/geometric.hpp>

#include "Platform/Math/Vector3.h"

namespace Platform::Physics {

struct Ray {
    Ray(const Math::Vector3& origin, const Math::Vector3& direction)
        : origin(origin), direction(glm::length(direction) > 0.0f ? glm::normalize(direction) : direction) {}

    Math::Vector3 origin;
    Math::Vector3 direction;

    Math::Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Platform::Physics
