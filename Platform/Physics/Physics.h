#pragma once
// Ray casts against the colliders of the loaded scene (enabled ones, on
// active objects). RaycastInto fills the caller's buffer with up to its
// size of hits, in the engine's search order, and returns how many; objects
// on layers outside the mask are ignored. The default mask leaves out layer
// 2 ("Ignore Raycast").

#include <limits>
#include <optional>
#include <span>

#include "Platform/Physics/Ray.h"
#include "Platform/Physics/RaycastHit.h"

namespace Platform::Physics {

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultLayers = ~(1 << IgnoreRaycastLayer);

    static int RaycastInto(const Ray& ray, std::span<RaycastHit> results,
                               float maxDistance = std::numeric_limits<float>::infinity(),
                               int layerMask = DefaultLayers);
    // The nearest hit.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                             int layerMask = DefaultLayers);
};

}  // namespace Platform::Physics
