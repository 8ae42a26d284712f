#pragma once
// GameObject: a scene object with a name, a tag, a layer, an active flag, a
// transform (Transform.h), a parent and components. Created with GameObject::Create (owned by the engine; hold the
// returned Ref). Belongs to the loaded scene unless kept across loads with
// DontDestroyOnLoad (which keeps its whole hierarchy: the flag is the root's).
//
// Searches (Find, FindWithTag, FindObjectOfType, FindObjectsOfType) see live
// objects that are active in the hierarchy, of the loaded scene and of those
// kept across loads, in creation order (components in the order they were
// added). An object whose Destroy is pending is still live until the frame ends.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/ComponentHooks.h"
#include "Platform/Engine/ComponentTraits.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/Object.h"
#include "Platform/Engine/Ref.h"
#include "Platform/Engine/Transform.h"

namespace Platform::Engine {

class GameObject;
void DontDestroyOnLoad(GameObject& object);

class GameObject final : public Object {
public:
    static Ref<GameObject> Create(std::string name = "GameObject");
    static Ref<GameObject> Find(std::string_view name);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // 0 to 31; cameras, renderers and ray casts select objects by layer masks.
    int Layer() const { return layer_; }
    // Throws std::invalid_argument outside 0 to 31.
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    void SetActive(bool active);
    // Kept up to date by SetActive and SetParent, so asking costs nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    // The parent for immediate use (nullptr for a root); hold Ref<GameObject> across frames.
    GameObject* Parent() const { return parent_; }
    // Reparents; nullptr makes it a root. With worldPositionStays the world
    // position, rotation and scale stay as they were (the local values change);
    // without it the local values stay. Throws std::invalid_argument for a cycle.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    void SetParent(const Ref<GameObject>& parent, bool worldPositionStays = true) {
        SetParent(parent.Get(), worldPositionStays);
    }
    GameObject& Root();
    std::vector<GameObject*> Children() const { return children_; }

    bool KeptAcrossLoads() const;

    // Creates the component, runs Awake and (when active and enabled) OnEnable.
    // Applies T's traits (ComponentTraits.h): missing required components are
    // added first; a second one-per-object component is refused with an error
    // line and DuplicateComponentError.
    template <class T>
    T& AddComponent();
    // By registered type name, with the registered traits; throws
    // UnknownComponentTypeError, DuplicateComponentError.
    Component& AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object's or its descendants' (depth first), active ones only unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Every match on this object and its descendants in hierarchy order: an
    // object's own components (in the order they were added), then each child's
    // subtree in child order. Inactive objects and what hangs below them are
    // skipped unless includeInactive.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    std::vector<Component*> Components() const;

    // Calls the method registered under `method` on every component of this
    // object that has one; false when none has.
    bool SendMessage(std::string_view method, const std::string& text);

    // Attaches a component made elsewhere (a factory). With runHooks false the
    // caller wakes it later with Wake(); scene loading does that.
    Component& Attach(std::unique_ptr<Component> component, ComponentHooks hooks, std::string typeName,
                      bool runHooks = true);
    // The same, applying the type's traits first (see AddComponent<T>).
    Component& Attach(std::unique_ptr<Component> component, ComponentHooks hooks, std::string typeName,
                      const ComponentTraits& traits, bool runHooks = true);
    // Runs Awake (required components first) and enables the component as its state asks.
    static void Wake(Component& component);

private:
    friend struct Detail::EngineState;
    friend class SceneManager;
    friend class Component;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject& object);
    explicit GameObject(std::string name);

    // Brings the active-in-hierarchy flags of this object's tree up to date,
    // then every component's enabled state.
    void SyncHierarchy();
    // The active-in-hierarchy flags of this object's tree from its parent's.
    void UpdateActiveInHierarchy();

    // Logs the refusal and returns true when a one-per-object type is already here.
    bool RefusesAnother(const ComponentTraits& traits, std::string_view typeName) const;
    // Throws DuplicateComponentError when refused; otherwise adds what `traits` requires.
    void PrepareToAdd(const ComponentTraits& traits, std::string_view typeName, bool runHooks);
    // Adds each required component that is missing (recursively, their own
    // requirements first); what it adds is appended to `added` when given.
    void AddMissingRequired(const ComponentTraits& traits, bool runHooks, std::vector<Component*>* added, int depth = 0);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_{*this};
    std::size_t creationIndex_ = 0;
    bool beingDestroyed_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and every ancestor
    bool keptAcrossLoads_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Keeps the object's hierarchy (from its root) across single-mode scene loads.
void DontDestroyOnLoad(GameObject& object);
void DontDestroyOnLoad(Component& component);

namespace Detail {
// Every live component on an object active in the hierarchy, in the stable search order.
std::vector<Component*> SearchableComponents();
// Appends the component's required components (theirs first), then the component,
// to `order`, skipping what is there already: the order in which they must wake.
void AppendRequiredFirst(Component& component, std::vector<Component*>& order);
// The same, with `placed` holding what `order` holds (kept by the caller across many calls).
void AppendRequiredFirst(Component& component, std::vector<Component*>& order,
                         std::unordered_set<const Component*>& placed);
}  // namespace Detail

template <class T>
Ref<T> FindObjectOfType() {
    for (Component* component : Detail::SearchableComponents()) {
        if (auto* match = dynamic_cast<T*>(component)) return Ref<T>(match);
    }
    return {};
}

template <class T>
std::vector<Ref<T>> FindObjectsOfType() {
    std::vector<Ref<T>> found;
    for (Component* component : Detail::SearchableComponents()) {
        if (auto* match = dynamic_cast<T*>(component)) found.emplace_back(match);
    }
    return found;
}

// ---- templates ----

namespace Detail {

template <class T>
concept DeclaresRequiredComponents = requires { typename T::RequiredComponents; };
template <class T>
concept DeclaresOnePerObject = requires {
    { T::OnePerObject } -> std::convertible_to<bool>;
};

template <class R>
ComponentTraits::Requirement RequirementOf() {
    static_assert(std::derived_from<R, Component>, "RequireComponents: every type must derive from Component");
    static_assert(std::is_default_constructible_v<R>, "RequireComponents: a required type must be default-constructible");
    return {SimpleTypeName(typeid(R)),
            [](const GameObject& object) -> Component* { return object.GetComponent<R>(); },
            []() -> std::unique_ptr<Component> { return std::make_unique<R>(); }, HooksOf<R>(), &TraitsOf<R>(),
            [](const Component& component) { return dynamic_cast<const R*>(&component) != nullptr; }};
}

template <class... R>
std::vector<ComponentTraits::Requirement> RequirementsOf(RequireComponents<R...>*) {
    return {RequirementOf<R>()...};
}

template <class T>
const ComponentTraits& TraitsOf() {
    static const ComponentTraits traits = [] {
        ComponentTraits made;
        if constexpr (DeclaresRequiredComponents<T>) {
            made.required = RequirementsOf(static_cast<typename T::RequiredComponents*>(nullptr));
        }
        if constexpr (DeclaresOnePerObject<T>) made.onePerObject = T::OnePerObject;
        made.existing = [](const GameObject& object) -> Component* { return object.GetComponent<T>(); };
        return made;
    }();
    return traits;
}

}  // namespace Detail

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::derived_from<T, Component>, "AddComponent<T>: T must derive from Component");
    const ComponentTraits& traits = Detail::TraitsOf<T>();
    static const std::string typeName = Detail::SimpleTypeName(typeid(T));  // demangled once per type
    PrepareToAdd(traits, typeName, true);
    auto component = std::make_unique<T>();
    T& added = *component;
    Attach(std::move(component), Detail::HooksOf<T>(), typeName, traits, true);
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->IsAlive()) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->IsAlive()) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // A loop, not recursion: hierarchies can be thousands deep.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        if (auto* own = object->GetComponent<T>()) return own;
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        for (T* match : object->GetComponents<T>()) found.push_back(match);
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) stack.push_back(*it);
    }
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace Platform::Engine
