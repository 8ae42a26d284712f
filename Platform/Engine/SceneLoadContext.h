#pragma once
// SceneLoadContext: handed to Component::Deserialize while a scene loads; turns
// the ids used inside the scene file into references. Every object and
// component of the scene exists (not yet awake) when Deserialize runs.
//
//   Object(id)        the scene object with that id
//   Component<T>(id)  the component with that id, or, when id names an object,
//                     that object's first component of type T
// An id may be a number or a text (1 and "1" are the same id). A null id gives
// an absent Ref quietly; an id the scene does not hold, or a component of
// another type, gives an absent Ref and an error line.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Ref.h"

namespace Platform::Engine {

class SceneLoadContext {
public:
    explicit SceneLoadContext(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& SceneName() const { return sceneName_; }

    Ref<GameObject> Object(const nlohmann::json& id) const;

    template <class T>
    Ref<T> Component(const nlohmann::json& id) const {
        auto key = Key(id);
        if (!key) return {};
        if (auto it = components_.find(*key); it != components_.end()) {
            if (auto* match = dynamic_cast<T*>(it->second.Get())) return Ref<T>(match);
            ReportWrongType(*key);
            return {};
        }
        if (auto it = objects_.find(*key); it != objects_.end()) {
            if (GameObject* object = it->second.Get()) {
                if (auto* match = object->GetComponent<T>()) return Ref<T>(match);
            }
            ReportWrongType(*key);
            return {};
        }
        ReportMissing(*key);
        return {};
    }

    // The text form of an id (1 and "1" both give "1"); throws SceneLoadError for other kinds.
    static std::string KeyOf(const nlohmann::json& id);

    // Used while loading.
    void AddObject(const std::string& key, GameObject& object);
    void AddComponent(const std::string& key, ::Platform::Engine::Component& component);

private:
    // The key of a non-null id; absent (with an error line for a bad id) otherwise.
    std::optional<std::string> Key(const nlohmann::json& id) const;
    void ReportWrongType(const std::string& key) const;
    void ReportMissing(const std::string& key) const;

    std::string sceneName_;
    std::map<std::string, Ref<GameObject>, std::less<>> objects_;
    std::map<std::string, Ref<::Platform::Engine::Component>, std::less<>> components_;
};

}  // namespace Platform::Engine
