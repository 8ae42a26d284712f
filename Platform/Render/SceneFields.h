#pragma once
// Reading render components' fields from a scene file. A field that is
// absent or null leaves the member as it is; one of the wrong JSON kind is an
// authoring fault: SceneLoadError naming the component and the field.
// Numbers, flags, texts, and the math types in their JSON forms (MathJson.h).
// A whole-number field takes a whole number within its type's range (an
// enumeration: within its underlying type's); a float field takes a number
// that is finite as a 32-bit float. Anything else is refused, never narrowed.

#include <string>
#include <string_view>

#include <exception>
#include <optional>
#include <type_traits>

#include <glm/vec2.hpp>

#include <nlohmann/json.hpp>

#include "Platform/Engine/EngineError.h"
#include "Platform/Json/JsonNumber.h"
#include "Platform/Math/MathJson.h"

namespace Platform::Render::SceneFields {

namespace Detail {
[[noreturn]] inline void Fault(std::string_view owner, const char* name, const char* kind) {
    throw Engine::SceneLoadError(std::string(owner) + " field \"" + name + "\" must be " + kind);
}

// An integer written as one ("3", not "3.0") that fits T.
template <class T>
std::optional<T> WholeNumber(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    return Json::JsonNumber::ToInteger<T>(value);
}
}  // namespace Detail

template <class T>
void Read(const nlohmann::json& fields, std::string_view owner, const char* name, T& out) {
    if (!fields.is_object()) return;
    auto it = fields.find(name);
    if (it == fields.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) Detail::Fault(owner, name, "true or false");
        out = it->get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        const auto value = Detail::WholeNumber<std::underlying_type_t<T>>(*it);
        if (!value) Detail::Fault(owner, name, "a whole number within its range");
        out = static_cast<T>(*value);
    } else if constexpr (std::is_integral_v<T>) {
        const auto value = Detail::WholeNumber<T>(*it);
        if (!value) Detail::Fault(owner, name, "a whole number within its range");
        out = *value;
    } else if constexpr (std::is_same_v<T, float>) {
        const auto value = Json::JsonNumber::ToFiniteFloat(*it);
        if (!value) Detail::Fault(owner, name, "a number finite as a 32-bit float");
        out = *value;
    } else if constexpr (std::is_same_v<T, glm::ivec2>) {
        const auto x = it->is_array() && it->size() == 2 ? Detail::WholeNumber<int>((*it)[0]) : std::nullopt;
        const auto y = it->is_array() && it->size() == 2 ? Detail::WholeNumber<int>((*it)[1]) : std::nullopt;
        if (!x || !y) Detail::Fault(owner, name, "a list of 2 whole numbers within range");
        out = {*x, *y};
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) Detail::Fault(owner, name, "a text");
        out = it->get<std::string>();
    } else {
        try {
            out = it->template get<T>();
        } catch (const std::exception& error) {
            throw Engine::SceneLoadError(std::string(owner) + " field \"" + name + "\": " + error.what());
        }
    }
}

}  // namespace Platform::Render::SceneFields
