#pragma once
// Vector3: a triple of 32-bit floats (positions, directions, scales). A thin
// name over GLM: every glm function and operator applies.
//
// The world's axes (see Transform.h for the full convention): x right, y up,
// z forward. The named directions below follow it.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Platform::Math {

using Vector3 = glm::vec3;

namespace Vectors {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Back{0.0f, 0.0f, -1.0f};
}  // namespace Vectors

}  // namespace Platform::Math
