#pragma once
// Vector2: a pair of 32-bit floats (screen points, UV coordinates). A thin
// name over GLM: every glm function and operator applies.
//
//   Vector2 p{0.5f, 0.25f};  float d = glm::distance(p, Vector2{});

#include <glm/vec2.hpp>

namespace Platform::Math {

using Vector2 = glm::vec2;

}  // namespace Platform::Math
