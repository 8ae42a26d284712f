/*
 * Tests rays against boxes and flat rectangles placed by their object's transform. The box test
 * runs in local space, while the plane test finds its distance in world space and goes local only
 * to check the bounds. Both end in MakeHit, which derives the hit point from the distance, so
 * distances must be in the ray's own units.
 */
#include <algorithm>
#include <cmath>

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Math/Matrix4x4.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/PlaneCollider.h"

namespace Platform::Physics {

namespace {
RaycastHit MakeHit(const Collider& collider, const Ray& ray, float distance, const Math::Vector3& normal) {
    RaycastHit hit;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    // The Raycast methods are const, but a hit hands out a mutable reference to the collider.
    hit.collider = Engine::Ref<Collider>(const_cast<Collider*>(&collider));
    return hit;
}
}  // namespace

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const auto& transform = gameObject().transform();
    const Math::Matrix4x4 toLocal = transform.WorldToLocalMatrix();
    // Slab test in local space, where the box is axis-aligned; t stays a world distance
    // because the local direction is not renormalised.
    const Math::Vector3 origin = Math::Matrices::MultiplyPoint3x4(toLocal, ray.origin);
    const Math::Vector3 direction = Math::Matrices::MultiplyVector(toLocal, ray.direction);
    const Math::Vector3 min = center - size * 0.5f;
    const Math::Vector3 max = center + size * 0.5f;
    // The ray is inside the box from the latest entry to the earliest exit over the three axes.
    // Starting at 0 and maxDistance drops boxes behind the origin or out of reach.
    float enter = 0.0f;
    float exit = maxDistance;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // Nearly parallel to this pair of faces: dividing would blow up, so the ray misses if it
        // starts outside them, and otherwise this axis sets no limit.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) return std::nullopt;
            continue;
        }
        // For a unit box at the origin and a ray from z = -5 along +z, t0 is 4.5 and t1 is 5.5, so
        // it enters at 4.5 through the z axis.
        float t0 = (min[axis] - origin[axis]) / direction[axis];
        float t1 = (max[axis] - origin[axis]) / direction[axis];
        // A ray running towards the negative side meets the max face first.
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    // An origin exactly on the entry face gives t0 = 0, which does not exceed enter, so that is no
    // hit either.
    if (enterAxis < 0) return std::nullopt;  // the ray starts inside
    Math::Vector3 localNormal(0.0f);
    // The normal points against the ray on the axis entered last: travel along +z gives -z.
    localNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    const Math::Vector3 normal = glm::normalize(transform.TransformDirection(localNormal));
    return MakeHit(*this, ray, enter, normal);
}

std::optional<RaycastHit> PlaneCollider::Raycast(const Ray& ray, float maxDistance) const {
    const auto& transform = gameObject().transform();
    const Math::Vector3 normal = transform.Up();
    const float facing = glm::dot(ray.direction, normal);
    // Rays along the surface or from behind stop here, as does a zero direction, which also keeps
    // the division below from dividing by zero.
    if (facing >= 0.0f) return std::nullopt;
    // From 3 units above a level plane straight down, this is -3 / -1 = 3.
    const float distance = glm::dot(transform.Position() - ray.origin, normal) / facing;
    if (distance < 0.0f || distance > maxDistance) return std::nullopt;
    const Math::Vector3 local = transform.InverseTransformPoint(ray.GetPoint(distance));
    // Bounds are checked in local space, so scaling the object scales the rectangle. size.y runs
    // along local z, and a size of 10 reaches from -5 to 5, edges included.
    if (std::abs(local.x) > size.x * 0.5f || std::abs(local.z) > size.y * 0.5f) return std::nullopt;
    return MakeHit(*this, ray, distance, normal);
}

ENGINE_REGISTER_COMPONENT(BoxCollider, "BoxCollider");
ENGINE_REGISTER_COMPONENT(PlaneCollider, "PlaneCollider");

}  // namespace Platform::Physics
