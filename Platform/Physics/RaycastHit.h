#pragma once
// Where a ray met a collider.

#include "Platform/Engine/Ref.h"
#include "Platform/Math/Vector3.h"

namespace Platform::Physics {

class Collider;

struct RaycastHit {
    Math::Vector3 point{0.0f};
    Math::Vector3 normal{0.0f};
    float distance = 0.0f;
    Engine::Ref<Collider> collider;
};

}  // namespace Platform::Physics
