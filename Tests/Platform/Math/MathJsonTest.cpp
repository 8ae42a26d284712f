#include <gtest/gtest.h>

#include "Platform/Math/MathJson.h"

namespace {

using namespace Platform::Math;
using nlohmann::json;

TEST(MathJsonTest, ValuesRoundTrip) {
    const Vector3 v{1.5f, -2, 3};
    EXPECT_EQ(json(v).get<Vector3>(), v);
    EXPECT_EQ(json(Vector2{4, 5}).dump(), "[4.0,5.0]");
    const Quaternion q = Rotations::Euler(10, 20, 30);
    EXPECT_LT(Rotations::Angle(json(q).get<Quaternion>(), q), 1e-3f);
    const Color c{0.25f, 0.5f, 1, 0.75f};
    EXPECT_EQ(json(c).get<Color>(), c);
    const Bounds box({1, 2, 3}, {2, 2, 2});
    EXPECT_EQ(json(box).get<Bounds>(), box);
    const AnimationCurve curve{Keyframe{0, 1, 0, 2}, Keyframe{1, 3, 2, 0}};
    EXPECT_EQ(json(curve).get<AnimationCurve>(), curve);
}

TEST(MathJsonTest, ShortFormsAndDefaults) {
    EXPECT_EQ(json::parse("[1, 0, 0]").get<Color>(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(json::parse(R"({"time": 2, "value": 5})").get<Keyframe>(), (Keyframe{2, 5, 0, 0}));
    const Quaternion unnormalised = json::parse("[0, 0, 0, 2]").get<Quaternion>();
    EXPECT_FLOAT_EQ(unnormalised.w, 1.0f);
    // Normalised without overflow: 1e20 squared is beyond a float, the direction is not.
    const Quaternion large = json::parse("[1e20, 0, 0, 1]").get<Quaternion>();
    EXPECT_FLOAT_EQ(large.x, 1.0f);
    EXPECT_NEAR(large.w, 0.0f, 1e-6f);
    const json fields = json::parse(R"({"offset": [0, 1, 0]})");
    EXPECT_EQ(fields.value("offset", Vector3{0.0f}), (Vector3{0, 1, 0}));
    EXPECT_EQ(fields.value("missing", Vector3{7.0f}), Vector3{7.0f});
}

TEST(MathJsonTest, MalformedValuesAreRefused) {
    const auto refuse = [](const char* text, auto type) {
        using T = decltype(type);
        EXPECT_THROW(json::parse(text).get<T>(), std::invalid_argument) << text;
    };
    refuse("[1, 2]", Vector3{});
    refuse("[1, 2, 3, 4]", Vector3{});
    refuse(R"([1, "2", 3])", Vector3{});
    refuse(R"({"x": 1, "y": 2, "z": 3})", Vector3{});
    refuse("[0, 0, 0, 0]", Quaternion{});
    refuse("[1e-30, 0, 0, 0]", Quaternion{});
    // Finite as doubles, not as 32-bit floats.
    refuse("[1e39, 0, 0]", Vector3{});
    refuse("[0, 0, -1e39]", Vector3{});
    refuse("[1e39, 0, 0, 1]", Quaternion{});
    refuse("[1, 1, 1e39]", Color{});
    refuse(R"({"center": [0, 0, 0], "extents": [1e39, 1, 1]})", Bounds{});
    refuse(R"({"time": 1e39, "value": 1})", Keyframe{});
    refuse(R"({"time": 0, "value": 1, "inTangent": -1e39})", Keyframe{});
    refuse("[1, 1]", Color{});
    refuse(R"({"center": [0, 0, 0], "extents": [-1, 1, 1]})", Bounds{});
    refuse(R"({"center": [0, 0, 0]})", Bounds{});
    refuse(R"({"value": 1})", Keyframe{});
    refuse(R"([{"time": 1, "value": 1}, {"time": 1, "value": 2}])", AnimationCurve{});
    refuse(R"({"time": 1})", AnimationCurve{});

    try {
        json::parse("[0, 1e39, 0]").get<Vector3>();
        ADD_FAILURE() << "1e39 was read as a float";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "a vector is a list of 3 numbers, each finite as a 32-bit float (item 1 is not)");
    }
}

}  // namespace
