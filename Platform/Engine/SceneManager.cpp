/*
 * Builds scene objects from a JSON document in two stages. ReadScene turns the document into plain
 * records and throws on the first problem while the world is still untouched; LoadSceneFromJson
 * then works from those records alone. Its passes depend on their order: create objects, link
 * parents, create components, deserialize, add required components, wake, enable. Hooks that run
 * in the later passes may destroy objects or components, so these are held as Ref and resolved
 * again before each use.
 */
#include "Platform/Engine/SceneManager.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/SceneLoadContext.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Json/JsonNesting.h"
#include "Platform/Math/MathJson.h"

namespace Platform::Engine {
namespace {

using nlohmann::json;

// A checked component entry. fields points into the caller's JSON document instead of copying it,
// so that document must outlive the record; it stays null when the entry has no "fields" or a null
// one.
struct ComponentRecord {
    std::string type;
    std::optional<std::string> key;
    bool enabled = true;
    const json* fields = nullptr;
};

struct TransformRecord {
    Math::Vector3 position{0.0f};
    Math::Quaternion rotation = Math::Rotations::Identity;
    Math::Vector3 scale{1.0f};
};

// A checked object entry; the defaults here are what an object gets when the file leaves a value
// out. The position of a record in the list is also the position of its object in the list
// LoadSceneFromJson returns.
struct ObjectRecord {
    std::optional<std::string> key;
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    TransformRecord transform;
    bool active = true;
    std::optional<std::string> parentKey;
    std::vector<ComponentRecord> components;
};

[[noreturn]] void Fail(const std::string& scene, const std::string& problem) {
    throw SceneLoadError("scene \"" + scene + "\": " + problem);
}

// Reads an optional value: a missing or null one gives the fallback, while a value of the wrong
// JSON type refuses the whole scene.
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
        // KeyOf knows nothing of the scene, so its error is thrown again with the scene name in
        // front.
        Fail(scene, error.what());
    }
}

// A math value of a scene field; a malformed one refuses the scene.
template <class T>
T MathField(const json& value, const std::string& what, const std::string& scene) {
    try {
        return value.get<T>();
    } catch (const std::invalid_argument& error) {
        Fail(scene, what + ": " + error.what());
    }
}

// "transform": { "position": [x, y, z], "rotation": [x, y, z, w] or "euler": [x, y, z] (degrees),
//                "scale": [x, y, z] }, each optional, all local to the parent.
TransformRecord ReadTransform(const json& entry, const std::string& objectName, const std::string& scene) {
    TransformRecord record;
    auto it = entry.find("transform");
    if (it == entry.end() || it->is_null()) return record;
    if (!it->is_object()) Fail(scene, "\"transform\" of '" + objectName + "' is not an object");
    const json& transform = *it;
    const std::string of = " of '" + objectName + "'";
    // Unknown names are refused, so a misspelt "postion" stops the load instead of quietly leaving
    // the default position.
    for (const auto& [key, value] : transform.items()) {
        if (key != "position" && key != "rotation" && key != "euler" && key != "scale") {
            Fail(scene, "\"transform\"" + of + " has an unknown field \"" + key + "\"");
        }
    }
    // Both would write record.rotation, and "euler" is read last, so without this check it would
    // silently win.
    if (transform.contains("rotation") && transform.contains("euler")) {
        Fail(scene, "\"transform\"" + of + " gives both \"rotation\" and \"euler\"");
    }
    if (auto p = transform.find("position"); p != transform.end()) {
        record.position = MathField<Math::Vector3>(*p, "\"position\"" + of, scene);
    }
    if (auto r = transform.find("rotation"); r != transform.end()) {
        record.rotation = MathField<Math::Quaternion>(*r, "\"rotation\"" + of, scene);
    }
    if (auto e = transform.find("euler"); e != transform.end()) {
        record.rotation = Math::Rotations::Euler(MathField<Math::Vector3>(*e, "\"euler\"" + of, scene));
    }
    if (auto sc = transform.find("scale"); sc != transform.end()) {
        record.scale = MathField<Math::Vector3>(*sc, "\"scale\"" + of, scene);
    }
    return record;
}

// Reads and checks the whole document before anything in the world changes.
std::vector<ObjectRecord> ReadScene(const json& scene, const std::string& name) {
    if (!scene.is_object()) Fail(name, "the document is not a JSON object");
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) Fail(name, "\"objects\" is missing or not a list");

    std::vector<ObjectRecord> records;
    std::set<std::string> ids;
    // Objects and components share one set of ids, because SceneLoadContext::Component looks an id
    // up among both. Keys are compared as text, so an object with id 1 and a component with id "1"
    // clash. Entries without an id are passed over and can be repeated freely.
    auto claim = [&](const std::optional<std::string>& key) {
        if (key && !ids.insert(*key).second) Fail(name, "id " + *key + " is used twice");
    };
    for (const json& entry : *objects) {
        if (!entry.is_object()) Fail(name, "an entry of \"objects\" is not an object");
        ObjectRecord record;
        record.key = OptionalKey(entry, "id", name);
        claim(record.key);
        record.name = Optional<std::string>(entry, "name", record.name, name, "an object");
        record.tag = Optional<std::string>(entry, "tag", record.tag, name, "an object");
        record.active = Optional<bool>(entry, "active", true, name, "an object");
        if (auto layer = entry.find("layer"); layer != entry.end() && !layer->is_null()) {
            // The type is tested first so that the reads after it cannot throw. Reading as int64
            // also catches huge unsigned numbers: 18446744073709551615 turns into -1 and fails the
            // lower bound. A fraction such as 3.0 is not an integer to the JSON library and is
            // refused.
            if (!layer->is_number_integer() || layer->get<std::int64_t>() < 0 || layer->get<std::int64_t>() > 31) {
                Fail(name, "\"layer\" of '" + record.name + "' is not a whole number from 0 to 31");
            }
            record.layer = layer->get<int>();
        }
        record.transform = ReadTransform(entry, record.name, name);
        record.parentKey = OptionalKey(entry, "parent", name);
        if (auto components = entry.find("components"); components != entry.end() && !components->is_null()) {
            if (!components->is_array()) Fail(name, "\"components\" of '" + record.name + "' is not a list");
            for (const json& item : *components) {
                if (!item.is_object()) Fail(name, "a component of '" + record.name + "' is not an object");
                ComponentRecord component;
                auto type = item.find("type");
                if (type == item.end() || !type->is_string()) {
                    Fail(name, "a component of '" + record.name + "' has no \"type\"");
                }
                component.type = type->get<std::string>();
                // Checking the type here refuses the scene before a Single load has destroyed
                // anything.
                if (!TypeRegistry::Contains(component.type)) {
                    Fail(name, "unknown component type \"" + component.type + "\" on '" + record.name + "'");
                }
                component.key = OptionalKey(item, "id", name);
                claim(component.key);
                component.enabled = Optional<bool>(item, "enabled", true, name, "a component");
                if (auto fields = item.find("fields"); fields != item.end() && !fields->is_null()) {
                    if (!fields->is_object()) Fail(name, "\"fields\" of " + component.type + " is not an object");
                    component.fields = &*fields;
                }
                record.components.push_back(std::move(component));
            }
        }
        records.push_back(std::move(record));
    }

    // Parents exist among the objects and form no cycle.
    std::map<std::string, std::size_t> index;
    // Only object keys go into the index, so a "parent" that gives the id of a component is
    // refused just like an unknown one.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].key) index[*records[i].key] = i;
    }
    for (const auto& record : records) {
        if (record.parentKey && !index.count(*record.parentKey)) {
            Fail(name, "'" + record.name + "' names a parent " + *record.parentKey + " that is not an object of the scene");
        }
    }
    // Each object's chain is walked once: a walk stops at an object already known to lead to a root.
    enum class Chain : std::uint8_t { Unknown, OnThisWalk, ReachesRoot };
    std::vector<Chain> chains(records.size(), Chain::Unknown);
    std::vector<std::size_t> walk;
    for (std::size_t i = 0; i < records.size(); ++i) {
        walk.clear();
        // Follows the parents upwards, marking each object on the way. With 0 under 1 and 1 under
        // 2, the first walk marks 0, 1 and 2 and stops at 2, which has no parent; the walks from 1
        // and 2 then end at once. With 0 under 1 and 1 under 0, the third step meets 0 still
        // marked OnThisWalk and fails. An object that is its own parent fails on the second step.
        for (std::size_t at = i; chains[at] != Chain::ReachesRoot;) {
            if (chains[at] == Chain::OnThisWalk) Fail(name, "the parents of '" + records[i].name + "' form a cycle");
            chains[at] = Chain::OnThisWalk;
            walk.push_back(at);
            if (!records[at].parentKey) break;
            // The key is known to be present from the check above; for an absent one, operator[]
            // would insert index 0 and lead the walk to the wrong object.
            at = index[*records[at].parentKey];
        }
        // Reached only when the walk met no cycle, so everything on it leads to a root and later
        // walks can stop there.
        for (std::size_t at : walk) chains[at] = Chain::ReachesRoot;
    }
    return records;
}

}  // namespace

std::vector<Ref<GameObject>> SceneManager::LoadScene(const std::filesystem::path& file, LoadSceneMode mode) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneLoadError("cannot open scene file " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    // The nesting depth is measured on the raw text, before a document is built from it.
    if (!Json::JsonNesting::Within(text.str()))
        throw SceneLoadError("scene file " + file.string() + " is " + Json::JsonNesting::TooDeepText());
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line turns into a SceneLoadError that names the file.
    json scene = json::parse(text.str(), nullptr, false);
    if (scene.is_discarded()) throw SceneLoadError("scene file " + file.string() + " is not valid JSON");
    return LoadSceneFromJson(scene, mode, file.stem().string());
}

std::vector<Ref<GameObject>> SceneManager::LoadSceneFromJson(const json& scene, LoadSceneMode mode,
                                                             std::string fallbackName) {
    auto& state = Engine::Current().State();
    std::string name = fallbackName;
    if (scene.is_object()) {
        // The name is settled before ReadScene because its error messages carry it. A "name" that
        // is not a text is ignored and the fallback stays.
        if (auto it = scene.find("name"); it != scene.end() && it->is_string()) name = it->get<std::string>();
    }
    // Must stay ahead of every change to the world: it throws on a bad document, and the current
    // scene is then still whole.
    const std::vector<ObjectRecord> records = ReadScene(scene, name);

    if (mode == LoadSceneMode::Single) {
        // Roots are gathered first, so nothing is destroyed while ForEachGameObject is still
        // walking. Each Ref is resolved again before use, since the hooks run for one tree may
        // already have destroyed another root.
        std::vector<Ref<GameObject>> unload;
        state.ForEachGameObject([&](GameObject& object) {
            if (!object.Parent() && !object.KeptAcrossLoads()) unload.emplace_back(object);
        });
        for (const auto& root : unload) {
            if (GameObject* object = root.Get()) state.DestroyTree(*object);
        }
        // An additive load leaves the active scene name as it was.
        state.activeSceneName = name;
    }

    SceneLoadContext context(name);
    std::vector<Ref<GameObject>> created;
    std::map<std::string, GameObject*> byKey;
    // All objects are created before any is linked, because a child may be listed ahead of its
    // parent.
    for (const auto& record : records) {
        GameObject& object = state.CreateGameObject(record.name);
        object.tag_ = record.tag;
        object.activeSelf_ = record.active;
        object.layer_ = record.layer;
        if (record.key) {
            byKey[*record.key] = &object;
            context.AddObject(*record.key, object);
        }
        created.emplace_back(object);
    }
    // Linked directly (ReadScene checked the parents): no component exists yet,
    // so there is nothing for SetParent to sync, and its walks would make a deep
    // chain cost the square of its depth. World transforms are worked out on first use.
    for (std::size_t i = 0; i < records.size(); ++i) {
        GameObject& object = *created[i];
        if (records[i].parentKey) {
            GameObject* parent = byKey.at(*records[i].parentKey);
            object.parent_ = parent;
            parent->children_.push_back(&object);
        }
        Transform& transform = object.transform();
        transform.SetLocalPosition(records[i].transform.position);
        transform.SetLocalRotation(records[i].transform.rotation);
        transform.SetLocalScale(records[i].transform.scale);
    }
    // Runs once all links and active flags are in place, and starts from the roots, since whether
    // a child is active depends on its ancestors.
    for (const auto& object : created) {
        if (!object->parent_) object->UpdateActiveInHierarchy();
    }

    struct Made {
        Ref<Component> component;
        const json* fields;
    };
    std::vector<Made> made;
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (const auto& record : records[i].components) {
            auto entry = TypeRegistry::Find(record.type);
            // A refused component is skipped before it is registered, so a reference to its id
            // elsewhere in the scene is reported as missing.
            if (entry && entry->traits && created[i]->RefusesAnother(*entry->traits, entry->name)) continue;
            std::unique_ptr<Component> instance = entry ? entry->factory() : nullptr;
            // A null instance covers both a type without a registry entry and a factory that gave
            // nothing. Past this point entry is known to be present.
            if (!instance) {
                Log::Error("[Scene] " + name + ": cannot create component type \"" + record.type + "\"");
                continue;
            }
            Component& component = created[i]->Attach(std::move(instance), entry->hooks, entry->name, false);
            if (entry->traits && !entry->traits->Empty()) component.traits_ = entry->traits;
            // Only the flag is stored here; SyncEnabledState acts on it at the end, after the
            // Awake pass.
            component.enabled_ = record.enabled;
            if (record.key) context.AddComponent(*record.key, component);
            made.push_back({Ref<Component>(component), record.fields});
        }
    }

    // A component without "fields" is still deserialized, with an empty object, so Deserialize
    // runs for it as well and never has to handle a null document.
    static const json noFields = json::object();
    // A pass of its own, after every component is registered: a component with id 10 can refer to
    // id 20 further down the file.
    for (const auto& item : made) {
        if (Component* component = item.component.Get()) {
            Detail::EngineState::Guarded(*component, "Deserialize", [&] {
                component->Deserialize(item.fields ? *item.fields : noFields, context);
            });
        }
    }

    // Required components the file does not list are added now (default fields),
    // and every component wakes after those it requires.
    std::vector<Component*> order;
    std::unordered_set<const Component*> placed;
    for (const auto& item : made) {
        Component* component = item.component.Get();
        if (!component) continue;
        // Missing required components are added before the order is worked out, so that they can
        // be placed ahead of the component that needs them.
        if (component->Traits()) {
            Detail::EngineState::Guarded(*component, "RequireComponents", [&] {
                component->gameObject().AddMissingRequired(*component->Traits(), false, nullptr);
            });
        }
        // order and placed are shared by all calls, so a component required by several others is
        // not listed again for each of them.
        Detail::AppendRequiredFirst(*component, order, placed);
    }
    std::vector<Ref<Component>> wakeOrder(order.begin(), order.end());
    for (const auto& ref : wakeOrder) {
        Component* component = ref.Get();
        // An earlier Awake may have destroyed this component or caused it to be woken already.
        if (!component || component->awoken_ || !component->IsAlive()) continue;
        // Outside play mode only components that ask to run while editing are woken; the others
        // keep awoken_ false.
        if (!state.playing && !component->RunInEditMode()) continue;
        // Set before the call, so that code reached from Awake already sees the component as awake
        // and does not wake it a second time.
        component->awoken_ = true;
        Detail::EngineState::Guarded(*component, "Awake", [&] { component->Awake(); });
    }
    // Enabling waits until the whole wake pass is over, so the first component to be enabled can
    // already rely on the last one having had its turn to wake.
    for (const auto& ref : wakeOrder) {
        if (Component* component = ref.Get()) component->SyncEnabledState();
    }
    return created;
}

std::string SceneManager::ActiveSceneName() { return Engine::Current().State().activeSceneName; }

}  // namespace Platform::Engine
