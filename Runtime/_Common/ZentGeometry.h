#pragma once
// Primitive meshes. Each call builds a new mesh, which the caller owns.

#include <memory>

#include "Platform/Render/Mesh.h"
#include "Runtime/_Common/Geometry.h"

namespace ZentFrame::Common {

class ZentGeometry {
public:
    // The quad for Quad; nothing (nullptr) for Cube; std::out_of_range naming
    // "geometry" for any other number.
    static std::shared_ptr<Platform::Render::Mesh> CreatePrimitiveMesh(Geometry geometry);

private:
    // A unit quad in the xy plane facing -z, normals (0, 0, -1).
    static std::shared_ptr<Platform::Render::Mesh> Quad();
};

}  // namespace ZentFrame::Common
