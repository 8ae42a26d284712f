/*
 * Builds the Quad from literal corners and the Cube from one AddFace call per side, and looks both
 * up by exact, case-sensitive name.
 */
#include "Platform/Render/PrimitiveMeshes.h"

#include <cmath>

namespace Platform::Render {

namespace {
// Appends a unit square centred at normal * 0.5, facing along `normal`.
void AddFace(Mesh& mesh, const Math::Vector3& normal) {
    // u x v points along -normal, so (0, 2, 1) and (0, 3, 2) wind clockwise from outside.
    const Math::Vector3 u =
        std::abs(normal.y) > 0.5f ? Math::Vector3(1, 0, 0) : glm::cross(Math::Vector3(0, 1, 0), normal);
    // The y axis crossed with the normal would be zero for the top and bottom faces, hence the x
    // axis for u there. With an axis-aligned unit normal, u and v are perpendicular unit vectors
    // in the face.
    const Math::Vector3 v = glm::cross(u, normal);
    // Indices count from the vertices already there: the second face has base 4 and adds 4, 6, 5,
    // 4, 7, 6.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const Math::Vector3 centre = normal * 0.5f;
    mesh.vertices.push_back(centre - u * 0.5f - v * 0.5f);
    mesh.vertices.push_back(centre + u * 0.5f - v * 0.5f);
    mesh.vertices.push_back(centre + u * 0.5f + v * 0.5f);
    mesh.vertices.push_back(centre - u * 0.5f + v * 0.5f);
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.triangles.push_back(base + i);
}
}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cube() {
    auto mesh = std::make_shared<Mesh>();
    for (const Math::Vector3 normal :
         {Math::Vector3(0, 0, -1), Math::Vector3(0, 0, 1), Math::Vector3(-1, 0, 0), Math::Vector3(1, 0, 0),
          Math::Vector3(0, 1, 0), Math::Vector3(0, -1, 0)}) {
        AddFace(*mesh, normal);
    }
    // Faces share no vertices, so each corner keeps its own face's flat normal; the cube has 24
    // vertices, not 8.
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Named(std::string_view name) {
    if (name == "Quad") return Quad();
    if (name == "Cube") return Cube();
    return nullptr;
}

}  // namespace Platform::Render
