#pragma once
// A flat rectangle of `size` (local x by z) through the object's position,
// facing the transform's Up(). One-sided: rays from below pass through.

#include "Platform/Math/Vector2.h"
#include "Platform/Physics/Collider.h"

namespace Platform::Physics {

class PlaneCollider : public Collider {
public:
    static constexpr bool OnePerObject = true;

    Math::Vector2 size{10.0f, 10.0f};

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
};

}  // namespace Platform::Physics
