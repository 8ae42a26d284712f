#pragma once
// Reading a widget's scene fields: a field of the wrong JSON type is an
// authoring fault and throws SceneLoadError naming the widget and the field.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Engine/EngineError.h"

namespace Platform::UI::Detail {

template <class T, class IsKind>
std::optional<T> ReadField(const nlohmann::json& fields, std::string_view widget, const char* name, IsKind isKind,
                           const char* kindName) {
    if (!fields.is_object()) return std::nullopt;
    auto it = fields.find(name);
    if (it == fields.end() || it->is_null()) return std::nullopt;
    if (!isKind(*it))
        throw Engine::SceneLoadError(std::string(widget) + " field \"" + name + "\" must be " + kindName);
    return it->template get<T>();
}

}  // namespace Platform::UI::Detail
