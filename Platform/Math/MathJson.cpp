/*
 * Converts colours, boxes, curves and rotations to and from nlohmann JSON values. The readers pass
 * every number through ReadFloats or FiniteNumber, which throw std::invalid_argument when
 * JsonNumber::ToFiniteFloat yields nothing. Colours, boxes, curves and rotations are read into
 * locals and assigned last, so a failed read leaves the caller's object as it was.
 */
#include "Platform/Math/MathJson.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "Platform/Json/JsonNumber.h"

namespace Platform::Math {
namespace Detail {

// Fills `out` item by item, so a throw at item 2 leaves items 0 and 1 already written; callers
// pass a scratch array and copy from it after success.
void ReadFloats(const nlohmann::json& json, float* out, int count, const char* what) {
    const std::string expected =
        std::string(what) + " is a list of " + std::to_string(count) + " numbers, each finite as a 32-bit float";
    if (!json.is_array() || json.size() != static_cast<std::size_t>(count)) throw std::invalid_argument(expected);
    for (int i = 0; i < count; ++i) {
        const std::optional<float> value = Json::JsonNumber::ToFiniteFloat(json[static_cast<std::size_t>(i)]);
        if (!value) throw std::invalid_argument(expected + " (item " + std::to_string(i) + " is not)");
        out[i] = *value;
    }
}

}  // namespace Detail

namespace {

float FiniteNumber(const nlohmann::json& object, const char* key, std::optional<float> fallback, const char* what) {
    auto it = object.find(key);
    // An explicit null counts as a missing key, so it takes the fallback too; a present value of
    // the wrong kind throws even where a fallback exists.
    if (it == object.end() || it->is_null()) {
        if (fallback) return *fallback;
        throw std::invalid_argument(std::string(what) + " has no \"" + key + "\"");
    }
    const std::optional<float> value = Json::JsonNumber::ToFiniteFloat(*it);
    if (!value) throw std::invalid_argument(std::string("\"") + key + "\" of " + what + " is not finite as a 32-bit float");
    return *value;
}

}  // namespace

void to_json(nlohmann::json& json, const Color& color) { json = {color.r, color.g, color.b, color.a}; }

void from_json(const nlohmann::json& json, Color& color) {
    // The alpha of 1 survives when only three numbers are read over it.
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Any length other than 3 asks for 4, so a list of five is refused with the four-number
    // message.
    const int count = json.is_array() && json.size() == 3 ? 3 : 4;
    Detail::ReadFloats(json, values, count, "a colour");
    color = {values[0], values[1], values[2], values[3]};
}

void to_json(nlohmann::json& json, const Bounds& bounds) {
    // Each inner pair starts with a string, which makes nlohmann build an object here and not a
    // list of lists.
    json = {{"center", bounds.center}, {"extents", bounds.extents}};
}

void from_json(const nlohmann::json& json, Bounds& bounds) {
    if (!json.is_object() || !json.contains("center") || !json.contains("extents")) {
        throw std::invalid_argument("a box is an object with \"center\" and \"extents\"");
    }
    Bounds read;
    read.center = json.at("center").get<Vector3>();
    read.extents = json.at("extents").get<Vector3>();
    // Zero extents pass, so a flat or point-sized box is valid.
    if (read.extents.x < 0 || read.extents.y < 0 || read.extents.z < 0) {
        throw std::invalid_argument("\"extents\" of a box cannot be negative");
    }
    bounds = read;
}

void to_json(nlohmann::json& json, const Keyframe& key) {
    json = {{"time", key.time}, {"value", key.value}, {"inTangent", key.inTangent}, {"outTangent", key.outTangent}};
}

// Infinite tangents (steps) cannot be written as JSON numbers; nlohmann writes them as null, read back as 0.
void from_json(const nlohmann::json& json, Keyframe& key) {
    if (!json.is_object()) throw std::invalid_argument("a curve key is an object");
    // Fields are stored as they are read: if "value" throws, `key` already has its new time. The
    // curve reader is unaffected, since it gets each key as a fresh object.
    key.time = FiniteNumber(json, "time", std::nullopt, "a curve key");
    key.value = FiniteNumber(json, "value", std::nullopt, "a curve key");
    key.inTangent = FiniteNumber(json, "inTangent", 0.0f, "a curve key");
    key.outTangent = FiniteNumber(json, "outTangent", 0.0f, "a curve key");
}

void to_json(nlohmann::json& json, const AnimationCurve& curve) {
    // Makes a curve without keys come out as [] and not null, which the reader would refuse.
    json = nlohmann::json::array();
    for (const Keyframe& key : curve.Keys()) json.push_back(key);
}

void from_json(const nlohmann::json& json, AnimationCurve& curve) {
    if (!json.is_array()) throw std::invalid_argument("a curve is a list of keys");
    AnimationCurve read;
    for (const auto& item : json) {
        // A negative result from AddKey is taken to mean that the time is already in use.
        if (read.AddKey(item.get<Keyframe>()) < 0) throw std::invalid_argument("a curve has two keys at one time");
    }
    curve = std::move(read);
}

}  // namespace Platform::Math

namespace nlohmann {

void adl_serializer<Platform::Math::Quaternion>::to_json(json& out, const Platform::Math::Quaternion& q) {
    out = {q.x, q.y, q.z, q.w};
}

void adl_serializer<Platform::Math::Quaternion>::from_json(const json& in, Platform::Math::Quaternion& q) {
    // Holds x, y, z, w in JSON order, whereas the glm constructor below takes w first, hence v[3]
    // in front.
    float v[4];
    Platform::Math::Detail::ReadFloats(in, v, 4, "a rotation");
    // Normalised in double: squaring a float as large as 1e20 overflows, and a
    // float length of infinity would turn the rotation into zeros.
    const glm::dquat read{v[3], v[0], v[1], v[2]};
    const double length = glm::length(read);
    if (!(length >= 1e-6)) throw std::invalid_argument("a rotation cannot be a zero quaternion");
    // [0, 0, 0, 2] has length 2 and becomes w = 1. After the division no component exceeds 1 in
    // size beyond rounding, so narrowing to float cannot overflow.
    q = Platform::Math::Quaternion(read / length);
}

}  // namespace nlohmann
