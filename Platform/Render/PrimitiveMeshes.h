#pragma once
// The platform's built-in meshes, by name for scene files: "Quad" (a unit
// square in the xy plane facing -z: corners from (-0.5, -0.5) counter-clockwise
// in x and y, triangles 0 2 1 and 0 3 2) and "Cube" (a unit cube centred on the
// origin). Front faces wind clockwise as seen from outside. Each call makes
// a new mesh.

#include <memory>
#include <string_view>

#include "Platform/Render/Mesh.h"

namespace Platform::Render {

class PrimitiveMeshes {
public:
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Cube();
    // nullptr for a name that is not a built-in mesh.
    static std::shared_ptr<Mesh> Named(std::string_view name);
};

}  // namespace Platform::Render
