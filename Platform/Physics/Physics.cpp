/*
 * Runs a ray over the scene's colliders through one shared loop, ForEachHit, which filters by
 * state and layer before the costlier shape test. The two public queries differ only in their
 * visitor: one fills a buffer and may stop early, the other looks at every hit.
 */
#include "Platform/Physics/Physics.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Physics/Collider.h"

namespace Platform::Physics {

namespace {
// The visitor returns false to end the search.
template <class Visit>
void ForEachHit(const Ray& ray, float maxDistance, int layerMask, Visit&& visit) {
    for (const auto& collider : Engine::FindObjectsOfType<Collider>()) {
        if (!collider || !collider->isActiveAndEnabled()) continue;
        if ((layerMask & (1 << collider->gameObject().Layer())) == 0) continue;
        if (auto hit = collider->Raycast(ray, maxDistance)) {
            if (!visit(*hit)) return;
        }
    }
}
}  // namespace

int Physics::RaycastInto(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask) {
    int count = 0;
    // The visitor writes before it compares the count with the size, so an empty buffer must be
    // turned away first.
    if (results.empty()) return 0;
    ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& hit) {
        results[static_cast<std::size_t>(count++)] = hit;
        // Stops once the buffer is full: with room for 2, later colliders are not tested, even if
        // they are nearer.
        return static_cast<std::size_t>(count) < results.size();
    });
    return count;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    std::optional<RaycastHit> nearest;
    ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& hit) {
        // The strict comparison keeps the first one found when distances are equal.
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
        return true;
    });
    return nearest;
}

}  // namespace Platform::Physics
