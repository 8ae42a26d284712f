#pragma once
// Vector4: four 32-bit floats (homogeneous points, packed shader parameters).
// A thin name over GLM: every glm function and operator applies.

#include <glm/vec4.hpp>

namespace Platform::Math {

using Vector4 = glm::vec4;

}  // namespace Platform::Math
