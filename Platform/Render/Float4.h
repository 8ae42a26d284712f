#pragma once
// Float4: four floats in one SIMD register, for the pixel loops (the GCC and
// Clang vector extension). Each operation is the IEEE operation that
// glm::vec4 applies per component, done on all four lanes at once, so code
// written with Float4 gives bit for bit what the same glm::vec4 code gives.
// Keep it to +, -, *, / and comparisons: those are exact per lane (no fused
// multiply-add is formed, since the build targets no FMA unit).

#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <glm/vec4.hpp>

namespace Platform::Render {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));

static_assert(sizeof(Float4) == sizeof(glm::vec4));

inline Float4 ToFloat4(const glm::vec4& value) {
    Float4 lanes;
    std::memcpy(&lanes, &value, sizeof lanes);
    return lanes;
}

inline glm::vec4 ToVec4(Float4 lanes) {
    glm::vec4 value;
    std::memcpy(&value, &lanes, sizeof value);
    return value;
}

inline Float4 Splat(float value) { return Float4{value, value, value, value}; }

// Writes a pixel past the caches (a full-screen image is larger than them, and its writer
// does not read it back): no cache line is fetched only to be overwritten. `to` is 16-byte
// aligned. Such writes reach other threads after StreamFence on the writing thread.
inline void StreamStore(glm::vec4* to, const glm::vec4& value) {
#if defined(__SSE__)
    _mm_stream_ps(reinterpret_cast<float*>(to), _mm_loadu_ps(&value.x));
#else
    *to = value;
#endif
}

inline void StreamFence() {
#if defined(__SSE__)
    _mm_sfence();
#endif
}

}  // namespace Platform::Render
