/*
 * Turns the ids of a scene file into text keys and resolves them against two tables, one of
 * objects and one of components. The loader fills both tables before it deserializes any
 * component, so a lookup also finds what the file lists later. An id that cannot be resolved is
 * logged and gives an absent Ref.
 */
#include "Platform/Engine/SceneLoadContext.h"

#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/Log.h"

namespace Platform::Engine {

std::string SceneLoadContext::KeyOf(const nlohmann::json& id) {
    if (id.is_string()) return id.get<std::string>();
    // Unsigned is tested first because is_number_integer is true for unsigned values too, and one
    // above the int64 range, such as 18446744073709551615, would come out as "-1".
    if (id.is_number_unsigned()) return std::to_string(id.get<std::uint64_t>());
    if (id.is_number_integer()) return std::to_string(id.get<std::int64_t>());
    throw SceneLoadError("a scene id is a whole number or a text, not " + id.dump());
}

std::optional<std::string> SceneLoadContext::Key(const nlohmann::json& id) const {
    if (id.is_null()) return std::nullopt;
    try {
        return KeyOf(id);
    } catch (const SceneLoadError& error) {
        Log::Error("[Scene] " + sceneName_ + ": " + error.what());
        return std::nullopt;
    }
}

Ref<GameObject> SceneLoadContext::Object(const nlohmann::json& id) const {
    auto key = Key(id);
    if (!key) return {};
    if (auto it = objects_.find(*key); it != objects_.end()) return it->second;
    ReportMissing(*key);
    return {};
}

void SceneLoadContext::AddObject(const std::string& key, GameObject& object) { objects_[key] = Ref<GameObject>(object); }

void SceneLoadContext::AddComponent(const std::string& key, ::Platform::Engine::Component& component) {
    components_[key] = Ref<::Platform::Engine::Component>(component);
}

void SceneLoadContext::ReportWrongType(const std::string& key) const {
    Log::Error("[Scene] " + sceneName_ + ": id " + key + " does not name a component of the expected type");
}

void SceneLoadContext::ReportMissing(const std::string& key) const {
    Log::Error("[Scene] " + sceneName_ + ": no object or component with id " + key);
}

}  // namespace Platform::Engine
