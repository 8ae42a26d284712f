#include "Platform/Engine/TypeRegistry.h"

#include "Platform/Engine/Component.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"

namespace Platform::Engine {
namespace {

// Function-local: registrations run while shared libraries load, in any order.
NamedRegistry<TypeRegistry::Entry>& Entries() {
    static NamedRegistry<TypeRegistry::Entry> entries;
    return entries;
}

}  // namespace

std::uint64_t TypeRegistry::Register(std::string name, Factory factory) {
    return Register(std::move(name), std::move(factory), ComponentHooks::All());
}

std::uint64_t TypeRegistry::Register(std::string name, Factory factory, ComponentHooks hooks,
                                     const ComponentTraits* traits) {
    const auto registration = Entries().Register(name, Entry{name, std::move(factory), hooks, traits});
    if (registration.replacedAnother) {
        Log::Warning("[TypeRegistry] component type \"" + name + "\" registered again; the new one wins");
    }
    return registration.token;
}

bool TypeRegistry::Unregister(std::string_view name) { return Entries().Unregister(name); }

bool TypeRegistry::Unregister(std::string_view name, std::uint64_t token) { return Entries().Unregister(name, token); }

bool TypeRegistry::Contains(std::string_view name) { return Entries().Contains(name); }

std::vector<std::string> TypeRegistry::Names() { return Entries().Names(); }

std::optional<TypeRegistry::Entry> TypeRegistry::Find(std::string_view name) { return Entries().Find(name); }

Component& TypeRegistry::Create(std::string_view name, GameObject& target) {
    auto entry = Find(name);
    if (!entry) throw UnknownComponentTypeError(std::string(name));
    auto component = entry->factory();
    if (!component) throw EngineError("the factory of component type \"" + entry->name + "\" made nothing");
    if (entry->traits) return target.Attach(std::move(component), entry->hooks, entry->name, *entry->traits);
    return target.Attach(std::move(component), entry->hooks, entry->name);
}

}  // namespace Platform::Engine
