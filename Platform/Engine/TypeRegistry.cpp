#include "Platform/Engine/TypeRegistry.h"

#include <map>
#include <mutex>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"

namespace Platform::Engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, TypeRegistry::Entry, std::less<>> entries;
    std::uint64_t nextToken = 1;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::uint64_t TypeRegistry::Register(std::string name, Factory factory) {
    return Register(std::move(name), std::move(factory), ComponentHooks::All());
}

std::uint64_t TypeRegistry::Register(std::string name, Factory factory, ComponentHooks hooks,
                                     const ComponentTraits* traits) {
    auto& registry = TheRegistry();
    bool replaced = false;
    std::uint64_t token;
    {
        std::lock_guard lock(registry.mutex);
        token = registry.nextToken++;
        auto [it, inserted] = registry.entries.insert_or_assign(name, Entry{name, std::move(factory), hooks, traits, token});
        replaced = !inserted;
    }
    if (replaced) Log::Warning("[TypeRegistry] component type \"" + name + "\" registered again; the new one wins");
    return token;
}

bool TypeRegistry::Unregister(std::string_view name) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.entries.find(name);
    if (it == registry.entries.end()) return false;
    registry.entries.erase(it);
    return true;
}

bool TypeRegistry::Unregister(std::string_view name, std::uint64_t token) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.entries.find(name);
    if (it == registry.entries.end() || it->second.token != token) return false;
    registry.entries.erase(it);
    return true;
}

bool TypeRegistry::Contains(std::string_view name) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.entries.find(name) != registry.entries.end();
}

std::vector<std::string> TypeRegistry::Names() {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    for (const auto& [name, entry] : registry.entries) names.push_back(name);
    return names;
}

std::optional<TypeRegistry::Entry> TypeRegistry::Find(std::string_view name) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.entries.find(name);
    if (it == registry.entries.end()) return std::nullopt;
    return it->second;
}

Component& TypeRegistry::Create(std::string_view name, GameObject& target) {
    auto entry = Find(name);
    if (!entry) throw UnknownComponentTypeError(std::string(name));
    auto component = entry->factory();
    if (!component) throw EngineError("the factory of component type \"" + entry->name + "\" made nothing");
    if (entry->traits) return target.Attach(std::move(component), entry->hooks, entry->name, *entry->traits);
    return target.Attach(std::move(component), entry->hooks, entry->name);
}

}  // namespace Platform::Engine
