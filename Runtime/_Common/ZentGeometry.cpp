#include "Runtime/_Common/ZentGeometry.h"

#include <stdexcept>
#include <string>

#include "Platform/Render/PrimitiveMeshes.h"

namespace ZentFrame::Common {

std::shared_ptr<Platform::Render::Mesh> ZentGeometry::CreatePrimitiveMesh(Geometry geometry) {
    switch (geometry) {
        case Geometry::Quad: return Quad();
        case Geometry::Cube: return nullptr;
    }
    throw std::out_of_range("geometry: value " + std::to_string(static_cast<int>(geometry)) +
                            " is not a Geometry");
}

std::shared_ptr<Platform::Render::Mesh> ZentGeometry::Quad() {
    // The platform's quad is this very mesh: four corners from (-0.5, -0.5, 0), triangles 0 2 1 and 0 3 2.
    return Platform::Render::PrimitiveMeshes::Quad();
}

}  // namespace ZentFrame::Common
