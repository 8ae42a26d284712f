#pragma once
// TypeRegistry: component types by name, process-wide. Scene files and code
// modules name component types as text; this is the one place that creates
// them. Register at load time with the macro, so a module opened with dlopen
// registers its types when it loads (and unregisters them if it is closed):
//
//   ENGINE_REGISTER_COMPONENT(HotfixWindow, "HotfixWindow");
//
// Registering a name again replaces the earlier entry (with a warning).
// Thread-safe.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Engine/ComponentHooks.h"
#include "Platform/Engine/ComponentTraits.h"
#include "Platform/Engine/NamedRegistry.h"

namespace Platform::Engine {

class Component;
class GameObject;

class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    struct Entry {
        std::string name;
        Factory factory;
        ComponentHooks hooks;
        const ComponentTraits* traits = nullptr;  // the type's traits when registered with its type
    };

    // Returns a token for Unregister(name, token).
    static std::uint64_t Register(std::string name, Factory factory);
    static std::uint64_t Register(std::string name, Factory factory, ComponentHooks hooks,
                                  const ComponentTraits* traits = nullptr);
    template <class T>
    static std::uint64_t RegisterComponent(std::string name) {
        return Register(std::move(name), [] { return std::unique_ptr<Component>(new T()); }, Detail::HooksOf<T>(),
                        &Detail::TraitsOf<T>());
    }
    static bool Unregister(std::string_view name);
    // Only removes the entry if it is still the one that `token` registered.
    static bool Unregister(std::string_view name, std::uint64_t token);
    static bool Contains(std::string_view name);
    static std::vector<std::string> Names();
    static std::optional<Entry> Find(std::string_view name);

    // Adds a component of the named type to `target` (Awake, OnEnable and traits
    // as AddComponent). Throws UnknownComponentTypeError, DuplicateComponentError.
    static Component& Create(std::string_view name, GameObject& target);
};

// Registers T for as long as it lives; used by ENGINE_REGISTER_COMPONENT.
template <class T>
class ComponentRegistration : public ScopedRegistration<TypeRegistry> {
public:
    explicit ComponentRegistration(std::string name)
        : ScopedRegistration(name, TypeRegistry::RegisterComponent<T>(name)) {}
};

}  // namespace Platform::Engine

// At namespace scope in a .cpp: registers Type under Name when the code loads.
#define ENGINE_REGISTER_COMPONENT(Type, Name)                                                         \
    [[maybe_unused]] static const ::Platform::Engine::ComponentRegistration<Type> REGISTRATION_UNIQUE_NAME( \
        engineComponentRegistration_) {                                                               \
        Name                                                                                          \
    }
