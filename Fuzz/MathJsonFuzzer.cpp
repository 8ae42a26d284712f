// The JSON forms of the math types (vectors, rotations, colours, boxes, curve
// keys and curves) that scene fields and asset files are read through.
//
// What a reading must guarantee, checked here: every value read is a finite
// 32-bit float, a rotation is of unit length, a box's extents are not
// negative. Anything else must be refused with std::invalid_argument.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Fuzz/Support/FuzzWorld.h"
#include "Platform/Json/JsonNesting.h"
#include "Platform/Math/MathJson.h"

namespace {

using namespace Platform::Math;
using nlohmann::json;

void Require(bool holds) {
    if (!holds) std::abort();  // a reader let through what it promises to refuse
}

bool Finite(float value) { return std::isfinite(value); }

template <int N>
bool Finite(const glm::vec<N, float>& v) {
    for (int i = 0; i < N; ++i) {
        if (!Finite(v[i])) return false;
    }
    return true;
}

// Reads `value` as T; a refusal is an answer, a crash or an unchecked result is not.
template <class T, class Check>
void TryRead(const json& value, Check check) {
    try {
        check(value.get<T>());
    } catch (const std::invalid_argument&) {
    } catch (const json::exception&) {
    }
}

void ReadAsEveryForm(const json& value) {
    TryRead<Vector2>(value, [](const Vector2& v) { Require(Finite(v)); });
    TryRead<Vector3>(value, [](const Vector3& v) { Require(Finite(v)); });
    TryRead<Vector4>(value, [](const Vector4& v) { Require(Finite(v)); });
    TryRead<Quaternion>(value, [](const Quaternion& q) {
        Require(Finite(glm::vec4(q.x, q.y, q.z, q.w)) && std::fabs(glm::length(q) - 1.0f) < 1e-3f);
    });
    TryRead<Color>(value, [](const Color& c) { Require(Finite(glm::vec4(c.r, c.g, c.b, c.a))); });
    TryRead<Bounds>(value, [](const Bounds& b) {
        Require(Finite(b.center) && Finite(b.extents) && b.extents.x >= 0 && b.extents.y >= 0 && b.extents.z >= 0);
    });
    TryRead<Keyframe>(value, [](const Keyframe& k) {
        Require(Finite(k.time) && Finite(k.value) && Finite(k.inTangent) && Finite(k.outTangent));
    });
    TryRead<AnimationCurve>(value, [](const AnimationCurve& curve) {
        for (const Keyframe& k : curve.Keys()) Require(Finite(k.time) && Finite(k.value));
        if (!curve.Keys().empty()) (void)curve.Evaluate(curve.Keys().front().time);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = FuzzSupport::AsText(data, size);
    if (!Platform::Json::JsonNesting::Within(text)) return 0;
    const json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) return 0;
    ReadAsEveryForm(value);
    // Fields inside an object, as scene files and assets hold them.
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) ReadAsEveryForm(item);
    }
    return 0;
}
