#pragma once
// Reading render components' fields from a scene file. A field that is
// absent or null leaves the member as it is; one of the wrong JSON kind, or a
// number the member's type cannot hold, is an authoring fault: SceneLoadError
// naming the component and the field. The checks and their wording are
// JsonFields' (numbers, flags, texts, enumerations as their numbers, whole
// number pairs, and the math types in their JSON forms of MathJson.h); this
// only picks the reader for the member's type and names the component.

#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec2.hpp>

#include <nlohmann/json.hpp>

#include "Platform/Engine/EngineError.h"
#include "Platform/Json/JsonFields.h"
#include "Platform/Math/MathJson.h"

namespace Platform::Render::SceneFields {

template <class T>
void Read(const nlohmann::json& fields, std::string_view owner, const char* name, T& out) {
    using Json::JsonFields;
    try {
        if constexpr (std::is_same_v<T, bool>) {
            out = JsonFields::Flag(fields, name, out);
        } else if constexpr (std::is_enum_v<T>) {
            out = JsonFields::Enum(fields, name, out);
        } else if constexpr (std::is_integral_v<T>) {
            out = JsonFields::Integer(fields, name, out);
        } else if constexpr (std::is_same_v<T, float>) {
            out = JsonFields::Float(fields, name, out);
        } else if constexpr (std::is_same_v<T, glm::ivec2>) {
            out = JsonFields::Integers(fields, name, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = JsonFields::Text(fields, name, out);
        } else {
            out = JsonFields::Value(fields, name, out);
        }
    } catch (const Json::JsonFieldError& error) {
        throw Engine::SceneLoadError(std::string(owner) + " field " + error.what());
    }
}

}  // namespace Platform::Render::SceneFields
