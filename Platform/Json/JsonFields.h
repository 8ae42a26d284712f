#pragma once
// JsonFields: one field of an outside JSON object (a stored file, a scene
// component's fields), read into the member's C++ type. An absent or null
// field keeps the fallback; a value of the wrong JSON kind, a fraction where a
// whole number belongs ("3" and "3.0" are both whole), or a number beyond the
// member's type (an integer or an enumeration's number out of range, a float
// that is not finite as a 32-bit float) is a JsonFieldError
// naming the field ('"orderOffset" must be a whole number from ...'), never the
// JSON library's own exception or a silently wrapped value. Readers turn it
// into their own error and put what holds the field in front, so the message
// gives the field's whole path ('track 1: clip 0: "orderOffset" must be ...').

#include <concepts>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <glm/fwd.hpp>
#include <nlohmann/json.hpp>

#include "Platform/Json/JsonNumber.h"

namespace Platform::Json {

class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonFields {
public:
    template <std::integral T>
    static T Integer(const nlohmann::json& object, const char* key, T fallback) {
        const nlohmann::json* value = Present(object, key);
        if (!value) return fallback;
        if (const auto number = JsonNumber::ToInteger<T>(*value)) return *number;
        Fail(key, "a whole number " + RangeOf<T>());
    }

    // An enumeration stored as its number: a whole number within the
    // underlying type (a value with no enumerator of its own is kept).
    template <class T>
        requires std::is_enum_v<T>
    static T Enum(const nlohmann::json& object, const char* key, T fallback) {
        using Underlying = std::underlying_type_t<T>;
        return static_cast<T>(Integer(object, key, static_cast<Underlying>(fallback)));
    }

    // A list of exactly N whole numbers, each within T ("pixelSize": [20, 10]).
    template <int N, std::integral T, glm::qualifier Q>
    static glm::vec<N, T, Q> Integers(const nlohmann::json& object, const char* key, glm::vec<N, T, Q> fallback) {
        const nlohmann::json* value = Present(object, key);
        if (!value) return fallback;
        glm::vec<N, T, Q> numbers{};
        bool whole = value->is_array() && value->size() == N;
        for (int i = 0; whole && i < N; ++i) {
            const auto number = JsonNumber::ToInteger<T>((*value)[i]);
            whole = number.has_value();
            if (whole) numbers[i] = *number;
        }
        if (!whole) Fail(key, "a list of " + std::to_string(N) + " whole numbers " + RangeOf<T>());
        return numbers;
    }

    static float Float(const nlohmann::json& object, const char* key, float fallback);
    // Seconds and other 64-bit values: any finite number.
    static double Number(const nlohmann::json& object, const char* key, double fallback);
    static bool Flag(const nlohmann::json& object, const char* key, bool fallback);
    static std::string Text(const nlohmann::json& object, const char* key, std::string fallback = {});
    static std::optional<std::string> OptionalText(const nlohmann::json& object, const char* key);
    // A JSON object (an empty one when absent).
    static const nlohmann::json& Object(const nlohmann::json& object, const char* key);
    // A JSON array (an empty one when absent).
    static const nlohmann::json& Array(const nlohmann::json& object, const char* key);

    // Any other form the JSON library converts (the math types of MathJson.h),
    // its conversion failures reported under the field's name.
    template <class T>
    static T Value(const nlohmann::json& object, const char* key, T fallback) {
        const nlohmann::json* value = Present(object, key);
        if (!value) return fallback;
        try {
            return value->get<T>();
        } catch (const std::exception& error) {
            throw JsonFieldError(Quoted(key) + ": " + error.what());
        }
    }

    // The field when `object` is a JSON object holding it and it is not null.
    static const nlohmann::json* Present(const nlohmann::json& object, const char* key);
    [[noreturn]] static void Fail(const char* key, const std::string& expected);

private:
    static std::string Quoted(const char* key);

    template <std::integral T>
    static std::string RangeOf() {
        return "from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    }
};

}  // namespace Platform::Json
