#pragma once
// A box of `size` around `center`, in the object's local space (so it turns
// and scales with the transform). Rays starting inside it do not hit it.

#include "Platform/Math/Vector3.h"
#include "Platform/Physics/Collider.h"

namespace Platform::Physics {

class BoxCollider : public Collider {
public:
    static constexpr bool OnePerObject = true;

    Math::Vector3 center{0.0f};
    Math::Vector3 size{1.0f};

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
};

}  // namespace Platform::Physics
