#include "Platform/Engine/SceneManager.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/SceneLoadContext.h"
#include "Platform/Engine/TypeRegistry.h"

namespace Platform::Engine {
namespace {

using nlohmann::json;

struct ComponentSpec {
    std::string type;
    std::optional<std::string> key;
    bool enabled = true;
    const json* fields = nullptr;
};

struct ObjectSpec {
    std::optional<std::string> key;
    std::string name = "GameObject";
    std::string tag = "Untagged";
    bool active = true;
    std::optional<std::string> parentKey;
    std::vector<ComponentSpec> components;
};

[[noreturn]] void Fail(const std::string& scene, const std::string& problem) {
    throw SceneLoadError("scene \"" + scene + "\": " + problem);
}

template <class T>
T Optional(const json& object, const char* key, T fallback, const std::string& scene, const char* kind) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        Fail(scene, std::string("\"") + key + "\" of " + kind + " has the wrong type");
    }
}

std::optional<std::string> OptionalKey(const json& object, const char* key, const std::string& scene) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    try {
        return SceneLoadContext::KeyOf(*it);
    } catch (const SceneLoadError& error) {
        Fail(scene, error.what());
    }
}

// Reads and checks the whole document before anything in the world changes.
std::vector<ObjectSpec> ReadScene(const json& scene, const std::string& name) {
    if (!scene.is_object()) Fail(name, "the document is not a JSON object");
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) Fail(name, "\"objects\" is missing or not a list");

    std::vector<ObjectSpec> specs;
    std::set<std::string> ids;
    auto claim = [&](const std::optional<std::string>& key) {
        if (key && !ids.insert(*key).second) Fail(name, "id " + *key + " is used twice");
    };
    for (const json& entry : *objects) {
        if (!entry.is_object()) Fail(name, "an entry of \"objects\" is not an object");
        ObjectSpec spec;
        spec.key = OptionalKey(entry, "id", name);
        claim(spec.key);
        spec.name = Optional<std::string>(entry, "name", spec.name, name, "an object");
        spec.tag = Optional<std::string>(entry, "tag", spec.tag, name, "an object");
        spec.active = Optional<bool>(entry, "active", true, name, "an object");
        spec.parentKey = OptionalKey(entry, "parent", name);
        if (auto components = entry.find("components"); components != entry.end() && !components->is_null()) {
            if (!components->is_array()) Fail(name, "\"components\" of '" + spec.name + "' is not a list");
            for (const json& item : *components) {
                if (!item.is_object()) Fail(name, "a component of '" + spec.name + "' is not an object");
                ComponentSpec component;
                auto type = item.find("type");
                if (type == item.end() || !type->is_string()) {
                    Fail(name, "a component of '" + spec.name + "' has no \"type\"");
                }
                component.type = type->get<std::string>();
                if (!TypeRegistry::Contains(component.type)) {
                    Fail(name, "unknown component type \"" + component.type + "\" on '" + spec.name + "'");
                }
                component.key = OptionalKey(item, "id", name);
                claim(component.key);
                component.enabled = Optional<bool>(item, "enabled", true, name, "a component");
                if (auto fields = item.find("fields"); fields != item.end() && !fields->is_null()) {
                    if (!fields->is_object()) Fail(name, "\"fields\" of " + component.type + " is not an object");
                    component.fields = &*fields;
                }
                spec.components.push_back(std::move(component));
            }
        }
        specs.push_back(std::move(spec));
    }

    // Parents exist among the objects and form no cycle.
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].key) index[*specs[i].key] = i;
    }
    for (const auto& spec : specs) {
        if (spec.parentKey && !index.count(*spec.parentKey)) {
            Fail(name, "'" + spec.name + "' names a parent " + *spec.parentKey + " that is not an object of the scene");
        }
    }
    for (std::size_t i = 0; i < specs.size(); ++i) {
        std::size_t at = i;
        for (std::size_t hops = 0; specs[at].parentKey; ++hops) {
            if (hops > specs.size()) Fail(name, "the parents of '" + specs[i].name + "' form a cycle");
            at = index[*specs[at].parentKey];
        }
    }
    return specs;
}

}  // namespace

std::vector<Ref<GameObject>> SceneManager::LoadScene(const std::filesystem::path& file, LoadSceneMode mode) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneLoadError("cannot open scene file " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    json scene = json::parse(text.str(), nullptr, false);
    if (scene.is_discarded()) throw SceneLoadError("scene file " + file.string() + " is not valid JSON");
    return LoadSceneFromJson(scene, mode, file.stem().string());
}

std::vector<Ref<GameObject>> SceneManager::LoadSceneFromJson(const json& scene, LoadSceneMode mode,
                                                             std::string fallbackName) {
    auto& state = Engine::Current().State();
    std::string name = fallbackName;
    if (scene.is_object()) {
        if (auto it = scene.find("name"); it != scene.end() && it->is_string()) name = it->get<std::string>();
    }
    const std::vector<ObjectSpec> specs = ReadScene(scene, name);

    if (mode == LoadSceneMode::Single) {
        std::vector<Ref<GameObject>> unload;
        state.ForEachGameObject([&](GameObject& object) {
            if (!object.Parent() && !object.KeptAcrossLoads()) unload.emplace_back(object);
        });
        for (const auto& root : unload) {
            if (GameObject* object = root.Get()) state.DestroyTree(*object);
        }
        state.activeSceneName = name;
    }

    SceneLoadContext context(name);
    std::vector<Ref<GameObject>> created;
    std::map<std::string, GameObject*> byKey;
    for (const auto& spec : specs) {
        GameObject& object = state.CreateGameObject(spec.name);
        object.tag_ = spec.tag;
        object.activeSelf_ = spec.active;
        if (spec.key) {
            byKey[*spec.key] = &object;
            context.AddObject(*spec.key, object);
        }
        created.emplace_back(object);
    }
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].parentKey) created[i]->SetParent(byKey.at(*specs[i].parentKey));
    }

    struct Made {
        Ref<Component> component;
        const json* fields;
    };
    std::vector<Made> made;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        for (const auto& spec : specs[i].components) {
            auto entry = TypeRegistry::Find(spec.type);
            std::unique_ptr<Component> instance = entry ? entry->factory() : nullptr;
            if (!instance) {
                Log::Error("[Scene] " + name + ": cannot create component type \"" + spec.type + "\"");
                continue;
            }
            Component& component = created[i]->Attach(std::move(instance), entry->hooks, entry->name, false);
            component.enabled_ = spec.enabled;
            if (spec.key) context.AddComponent(*spec.key, component);
            made.push_back({Ref<Component>(component), spec.fields});
        }
    }

    static const json noFields = json::object();
    for (const auto& item : made) {
        if (Component* component = item.component.Get()) {
            Detail::EngineState::Guarded(*component, "Deserialize", [&] {
                component->Deserialize(item.fields ? *item.fields : noFields, context);
            });
        }
    }
    for (const auto& item : made) {
        Component* component = item.component.Get();
        if (!component || component->awoken_ || !component->IsAlive()) continue;
        if (!state.playing && !component->RunInEditMode()) continue;
        component->awoken_ = true;
        Detail::EngineState::Guarded(*component, "Awake", [&] { component->Awake(); });
    }
    for (const auto& item : made) {
        if (Component* component = item.component.Get()) component->SyncEnabledState();
    }
    return created;
}

std::string SceneManager::ActiveSceneName() { return Engine::Current().State().activeSceneName; }

}  // namespace Platform::Engine
