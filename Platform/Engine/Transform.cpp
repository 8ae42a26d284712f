#include "Platform/Engine/Transform.h"

#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Engine/GameObject.h"

namespace Platform::Engine {
namespace {

using Math::Matrices::Identity;

// Component-wise a / b where b is not zero; 0 where it is (a zero-scaled parent has no inverse).
Math::Vector3 SafeDivide(const Math::Vector3& a, const Math::Vector3& b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}

const Math::Matrix4x4 kFlipZ = glm::scale(Identity, Math::Vector3{1.0f, 1.0f, -1.0f});

}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = owner_.Parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

// ---- kept world values ----

const Transform::World& Transform::WorldValues() const {
    if (!worldStale_) return world_;
    const Transform* parent = Parent();
    if (!parent || !parent->worldStale_) {
        UpdateWorld();
        return world_;
    }
    // A loop, not recursion: parent chains can be thousands deep.
    std::vector<const Transform*> stale;
    for (const Transform* at = this; at && at->worldStale_; at = at->Parent()) stale.push_back(at);
    for (auto it = stale.rbegin(); it != stale.rend(); ++it) (*it)->UpdateWorld();
    return world_;
}

void Transform::UpdateWorld() const {
    const Transform* parent = Parent();
    if (parent) {
        const World& above = parent->world_;
        world_.localToWorld = above.localToWorld * LocalToParentMatrix();
        world_.rotation = glm::normalize(above.rotation * localRotation_);
        world_.lossyScale = above.lossyScale * localScale_;
    } else {
        world_.localToWorld = LocalToParentMatrix();
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    worldStale_ = false;
}

void Transform::InvalidateWorld() {
    if (worldStale_) return;
    worldStale_ = true;
    if (owner_.children_.empty()) return;
    std::vector<GameObject*> below(owner_.children_.begin(), owner_.children_.end());
    while (!below.empty()) {
        Transform& next = below.back()->transform_;
        below.pop_back();
        if (next.worldStale_) continue;
        next.worldStale_ = true;
        below.insert(below.end(), next.owner_.children_.begin(), next.owner_.children_.end());
    }
}

// ---- local values ----

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    InvalidateWorld();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = glm::normalize(rotation);
    InvalidateWorld();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    InvalidateWorld();
}

Transform::Vector3 Transform::LocalEulerAngles() const { return Math::Rotations::EulerAngles(localRotation_); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Math::Rotations::Euler(degrees);
    InvalidateWorld();
}

// ---- world values ----

Transform::Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
    InvalidateWorld();
}

Transform::Quaternion Transform::Rotation() const { return WorldValues().rotation; }

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = Parent();
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
    InvalidateWorld();
}

Transform::Vector3 Transform::EulerAngles() const { return Math::Rotations::EulerAngles(Rotation()); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Rotations::Euler(degrees)); }

Transform::Vector3 Transform::LossyScale() const { return WorldValues().lossyScale; }

Transform::Vector3 Transform::Forward() const { return Rotation() * Math::Vectors::Forward; }
Transform::Vector3 Transform::Right() const { return Rotation() * Math::Vectors::Right; }
Transform::Vector3 Transform::Up() const { return Rotation() * Math::Vectors::Up; }

Transform::Matrix4x4 Transform::LocalToParentMatrix() const {
    return Math::Matrices::TRS(localPosition_, localRotation_, localScale_);
}

Transform::Matrix4x4 Transform::LocalToWorldMatrix() const { return WorldValues().localToWorld; }

Transform::Matrix4x4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Transform::Matrix4x4 Transform::WorldToViewMatrix() const { return glm::inverse(ViewToWorldMatrix()); }

Transform::Matrix4x4 Transform::ViewToWorldMatrix() const {
    return Math::Matrices::TRS(Position(), Rotation(), Math::Vectors::One) * kFlipZ;
}

Transform::Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Math::Matrices::MultiplyPoint3x4(LocalToWorldMatrix(), local);
}

Transform::Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Math::Matrices::MultiplyPoint3x4(WorldToLocalMatrix(), world);
}

Transform::Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

Transform::Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

Transform::Vector3 Transform::TransformVector(const Vector3& local) const {
    return Math::Matrices::MultiplyVector(LocalToWorldMatrix(), local);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - Position();
    if (glm::length(direction) == 0.0f) return;
    SetRotation(Math::Rotations::LookRotation(direction, worldUp));
}

// Called by GameObject::SetParent around the change of parent.
void Transform::KeepWorld(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const Transform* parent = Parent();
    if (!parent) {
        localPosition_ = position;
        localRotation_ = rotation;
        localScale_ = scale;
    } else {
        localPosition_ = parent->InverseTransformPoint(position);
        localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
        localScale_ = SafeDivide(scale, parent->LossyScale());
    }
    InvalidateWorld();
}

}  // namespace Platform::Engine
