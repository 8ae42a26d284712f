#pragma once
// Mesh: vertex positions and triangle indices (three per triangle), with
// normals recalculated from the triangles. A plain value shared by
// shared_ptr; each mesh is its own (two meshes with equal data are distinct).
// Front faces wind clockwise as seen by the camera; a triangle's normal is
// cross(b - a, c - a) normalised, which points towards the side that sees it
// clockwise.

#include <cstdint>
#include <vector>

#include "Platform/Math/Bounds.h"
#include "Platform/Math/Vector3.h"

namespace Platform::Render {

class Mesh {
public:
    std::vector<Math::Vector3> vertices;
    std::vector<std::uint32_t> triangles;
    std::vector<Math::Vector3> normals;

    // Throws std::invalid_argument when the index count is not a multiple of 3
    // or an index is out of range.
    void SetTriangles(std::vector<std::uint32_t> indices);
    // Each vertex's normal: the normalised sum of the normals of its triangles.
    void RecalculateNormals();
    Math::Bounds bounds() const;
};

}  // namespace Platform::Render
