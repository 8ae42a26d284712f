#pragma once
// JSON forms of the math types, for scene fields read in Deserialize and for
// asset files. Include this header and use nlohmann's get/assign as usual:
//
//   Vector3 offset = fields.value("offset", Vector3{0.0f});
//   Color tint = fields.at("tint").get<Color>();
//
//   Vector2/3/4    [x, y] / [x, y, z] / [x, y, z, w]
//   Quaternion     [x, y, z, w] (normalised when read; a zero quaternion is refused)
//   Color          [r, g, b] or [r, g, b, a] (alpha 1 when left out)
//   Bounds         { "center": [x, y, z], "extents": [x, y, z] } (extents not negative)
//   Keyframe       { "time": t, "value": v, "inTangent": a, "outTangent": b } (tangents default to 0)
//   AnimationCurve [ keyframe, ... ]
//
// Reading accepts finite numbers only; anything else throws
// std::invalid_argument naming what was wrong.

#include <nlohmann/json.hpp>

#include "Platform/Math/AnimationCurve.h"
#include "Platform/Math/Bounds.h"
#include "Platform/Math/Color.h"
#include "Platform/Math/Keyframe.h"
#include "Platform/Math/Quaternion.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector4.h"

namespace Platform::Math {

void to_json(nlohmann::json& json, const Color& color);
void from_json(const nlohmann::json& json, Color& color);
void to_json(nlohmann::json& json, const Bounds& bounds);
void from_json(const nlohmann::json& json, Bounds& bounds);
void to_json(nlohmann::json& json, const Keyframe& key);
void from_json(const nlohmann::json& json, Keyframe& key);
void to_json(nlohmann::json& json, const AnimationCurve& curve);
void from_json(const nlohmann::json& json, AnimationCurve& curve);

namespace Detail {
// `count` finite numbers from a JSON list of exactly that length, or throws std::invalid_argument.
void ReadFloats(const nlohmann::json& json, float* out, int count, const char* what);
}  // namespace Detail

}  // namespace Platform::Math

namespace nlohmann {

template <int N>
struct adl_serializer<glm::vec<N, float, glm::defaultp>> {
    using Vec = glm::vec<N, float, glm::defaultp>;
    static void to_json(json& out, const Vec& v) {
        out = json::array();
        for (int i = 0; i < N; ++i) out.push_back(v[i]);
    }
    static void from_json(const json& in, Vec& v) {
        float values[N];
        Platform::Math::Detail::ReadFloats(in, values, N, "a vector");
        for (int i = 0; i < N; ++i) v[i] = values[i];
    }
};

template <>
struct adl_serializer<Platform::Math::Quaternion> {
    static void to_json(json& out, const Platform::Math::Quaternion& q);
    static void from_json(const json& in, Platform::Math::Quaternion& q);
};

}  // namespace nlohmann
