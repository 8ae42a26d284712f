/*
 * Finds the mesh through the object's MeshFilter and measures its box in world space, afresh on
 * each call.
 */
#include "Platform/Render/MeshRenderer.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Math/Matrix4x4.h"
#include "Platform/Render/MeshFilter.h"

namespace Platform::Render {

const Mesh* MeshRenderer::mesh() const {
    const auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Math::Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    const Math::Vector3 position = gameObject().transform().Position();
    // With no vertices to measure, the box has zero size and sits at the object's position.
    if (!m || m->vertices.empty()) return Math::Bounds(position, Math::Vector3(0.0f));
    const Math::Matrix4x4 world = gameObject().transform().LocalToWorldMatrix();
    // Starting from a real vertex keeps the world origin from stretching the box.
    Math::Bounds box = Math::Bounds(Math::Matrices::MultiplyPoint3x4(world, m->vertices.front()), Math::Vector3(0.0f));
    for (const auto& v : m->vertices) box.Encapsulate(Math::Matrices::MultiplyPoint3x4(world, v));
    return box;
}

}  // namespace Platform::Render
