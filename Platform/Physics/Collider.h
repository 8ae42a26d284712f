#pragma once
// Base of the colliders: a shape on its object's transform that rays can hit.
// Raycast answers the nearest hit of this shape within maxDistance, if any.

#include <limits>
#include <optional>

#include "Platform/Engine/Component.h"
#include "Platform/Physics/Ray.h"
#include "Platform/Physics/RaycastHit.h"

namespace Platform::Physics {

class Collider : public Engine::Component {
public:
    bool RunInEditMode() const override { return true; }
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
};

}  // namespace Platform::Physics
