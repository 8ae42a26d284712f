/*
 * Fills a mesh's index list and derives its normals and its model-space box from the stored data.
 */
#include "Platform/Render/Mesh.h"

#include <stdexcept>

namespace Platform::Render {

// Vertices must be in place first, since indices are checked against them; a throw leaves the old
// triangles untouched.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) throw std::invalid_argument("triangle index count must be a multiple of 3");
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) throw std::invalid_argument("triangle index out of range");
    }
    triangles = std::move(indices);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Math::Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The cross product is left unnormalised, so its length, twice the triangle's area, makes
        // larger triangles weigh more in the sum.
        const Math::Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (auto& normal : normals) {
        const float length = glm::length(normal);
        // A vertex in no triangle gets a zero normal instead of a division by zero.
        normal = length > 0.0f ? normal / length : Math::Vector3(0.0f);
    }
}

Math::Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Math::Vector3 min = vertices.front();
    Math::Vector3 max = vertices.front();
    for (const auto& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return Math::Bounds::FromMinMax(min, max);
}

}  // namespace Platform::Render
