#pragma once
// Reading render components' fields from a scene file. A field that is
// absent or null leaves the member as it is; one of the wrong JSON kind is an
// authoring fault: SceneLoadError naming the component and the field.
// Numbers, flags, texts, and the math types in their JSON forms (MathJson.h).

#include <string>
#include <string_view>

#include <exception>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Platform/Engine/EngineError.h"
#include "Platform/Math/MathJson.h"

namespace Platform::Render::SceneFields {

namespace Detail {
[[noreturn]] inline void Fault(std::string_view owner, const char* name, const char* kind) {
    throw Engine::SceneLoadError(std::string(owner) + " field \"" + name + "\" must be " + kind);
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
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        if (!it->is_number_integer()) Detail::Fault(owner, name, "a whole number");
        out = static_cast<T>(it->get<long long>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) Detail::Fault(owner, name, "a number");
        out = it->get<T>();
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
