/*
 * Both overloads forward to one loop of non-fatal checks, so a single run reports every component
 * that differs.
 */
#pragma once
// Component-wise EXPECT_NEAR for GLM vectors, naming the component that differs.

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace TestSupport {

template <int N>
void ExpectVecNear(const glm::vec<N, float>& actual, const glm::vec<N, float>& expected, float tolerance) {
    for (int i = 0; i < N; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// With the default tolerance, 1.0 against 1.000005 passes and 1.0 against 1.00002 fails.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    ExpectVecNear<3>(actual, expected, tolerance);
}
inline void ExpectNear(const glm::vec4& actual, const glm::vec4& expected, float tolerance = 1e-6f) {
    ExpectVecNear<4>(actual, expected, tolerance);
}

}  // namespace TestSupport
