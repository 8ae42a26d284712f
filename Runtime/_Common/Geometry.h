#pragma once

#include <cstdint>

namespace ZentFrame::Common {

// Primitive shapes ZentGeometry can build.
enum class Geometry : std::int32_t { Quad = 0, Cube = 1 };

}  // namespace ZentFrame::Common
