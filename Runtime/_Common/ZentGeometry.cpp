#include "Runtime/_Common/ZentGeometry.h"

#include <stdexcept>
#include <string>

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
    auto mesh = std::make_shared<Platform::Render::Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace ZentFrame::Common
