#pragma once
// Transform: where a GameObject sits. Every object has one
// (gameObject.transform(), component.transform()); it holds the local
// position, rotation and scale relative to the parent object. The world
// values are worked out through the parent chain when first asked for and
// kept until something changes them: a local value of this transform or of an
// ancestor, or the parent chain. So a deep hierarchy costs each transform one
// step, whatever its depth.
//
// Conventions (cameras, physics, drawing and animation all rely on these):
//   - World and local space: x right, y up, z forward (a left-handed frame).
//     Forward() is the object's +z, Right() its +x, Up() its +y.
//   - A camera looks along its transform's Forward().
//   - View space (what WorldToViewMatrix() maps to, and what projections
//     expect): x right, y up, and the camera looks along -z. So a point in
//     front of the camera has a negative view-space z.
//   - Rotations compose as in Quaternion.h; the local-to-parent matrix is
//     translate * rotate * scale.
//
//   auto camera = GameObject::Create("Camera");
//   camera->transform().SetPosition({0, 1, -10});
//   camera->transform().LookAt({0, 1, 0});        // Forward() is now +z
//   Matrix4x4 view = camera->transform().WorldToViewMatrix();
//
// Main thread only, like the object that owns it. A Transform lives and dies
// with its GameObject: across frames hold Ref<GameObject>, not Transform*.

#include "Platform/Math/Matrix4x4.h"
#include "Platform/Math/Quaternion.h"
#include "Platform/Math/Vector3.h"

namespace Platform::Engine {

class GameObject;

class Transform {
public:
    using Vector3 = Math::Vector3;
    using Quaternion = Math::Quaternion;
    using Matrix4x4 = Math::Matrix4x4;

    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    // The parent's transform; nullptr for a root.
    Transform* Parent() const;
    // Same as GameObject::SetParent.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // ---- relative to the parent ----
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return localRotation_; }
    // Normalised on the way in.
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // ---- in the world ----
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // The product of the scales along the chain (exact without rotated, non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    Matrix4x4 LocalToParentMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    // The view matrix of a camera on this object: rigid (scale ignored), with
    // the z flip of the view-space convention above.
    Matrix4x4 WorldToViewMatrix() const;
    Matrix4x4 ViewToWorldMatrix() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Rotation only (length kept).
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& local) const;

    // Turns Forward() towards a world point, Up() as close to `worldUp` as it can.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Math::Vectors::Up);
    // Moves by a world-space offset.
    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }

private:
    friend class GameObject;

    // The world values kept between changes.
    struct World {
        Matrix4x4 localToWorld{1.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 lossyScale{1.0f};
    };

    // Sets the local values that give these world values under the current parent.
    void KeepWorld(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // The kept world values, brought up to date first (from the topmost stale ancestor down).
    const World& WorldValues() const;
    // Works this transform's world values out of its parent's, which are up to date.
    void UpdateWorld() const;
    // Marks the world values of this transform and everything below it as
    // stale. Rule: a stale transform's descendants are all stale, so the walk
    // stops at any that is already.
    void InvalidateWorld();

    GameObject& owner_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    mutable World world_;
    mutable bool worldStale_ = true;
};

}  // namespace Platform::Engine
