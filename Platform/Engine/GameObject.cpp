/*
 * Builds and edits the object hierarchy and the components hanging on it. Objects come from the
 * current engine's state, which owns them; parent and child links are plain pointers kept in step
 * on both sides. A change of active flag or parent ends in SyncHierarchy, which settles the flags
 * of the whole subtree before any component hook runs. Adding a component with traits goes through
 * PrepareToAdd, then Attach, then Wake, so what it requires is attached and awake before it. Hooks
 * may destroy objects or components, so loops that run them hold Refs or check IsAlive again.
 */
#include "Platform/Engine/GameObject.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/TypeRegistry.h"

namespace Platform::Engine {
namespace {

// Throws EngineError when no engine exists, so creating and searching need a current engine.
Detail::EngineState& State() { return Engine::Current().State(); }

// Pre-order walk of a hierarchy; the callback gets each object once.
template <class F>
void ForEachInTree(GameObject& root, F&& visit) {
    // The order is fixed before the first visit and held as Refs, because a visit may destroy or
    // reparent objects still to come. The raw pointers in the stack are fine, since no callback
    // runs while it is in use.
    std::vector<Ref<GameObject>> order;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        order.emplace_back(object);
        auto children = object->Children();
        // Pushed in reverse so the first child is popped first: with children A and B, A and its
        // whole subtree come before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    for (const auto& ref : order) {
        if (GameObject* object = ref.Get()) visit(*object);
    }
}

}  // namespace

GameObject::GameObject(std::string name) { Object::SetName(std::move(name)); }

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name) { return Ref<GameObject>(State().CreateGameObject(std::move(name))); }

Ref<GameObject> GameObject::Find(std::string_view name) {
    Ref<GameObject> found;
    State().ForEachGameObject([&](GameObject& object) {
        // The walk has no early exit here, so !found keeps the first match and skips the later
        // ones.
        if (!found && object.Name() == name && object.ActiveInHierarchy()) found = Ref<GameObject>(object);
    });
    return found;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    Ref<GameObject> found;
    State().ForEachGameObject([&](GameObject& object) {
        if (!found && object.CompareTag(tag) && object.ActiveInHierarchy()) found = Ref<GameObject>(object);
    });
    return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    State().ForEachGameObject([&](GameObject& object) {
        if (object.CompareTag(tag) && object.ActiveInHierarchy()) found.emplace_back(object);
    });
    return found;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again runs no hooks.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SyncHierarchy();
}


void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw std::invalid_argument("SetLayer: layer " + std::to_string(layer) + " of '" + Name() +
                                    "' is outside 0 to 31");
    }
    layer_ = layer;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so making an object its own parent is caught too. A cycle
    // would keep Root() and the tree walks from ever ending. The check comes before any change, so
    // a throw leaves the hierarchy as it was.
    for (GameObject* ancestor = parent; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == this) throw std::invalid_argument("SetParent: '" + Name() + "' cannot be its own ancestor");
    }
    // Read while the old parent is still linked; after the move these would be worked out from the
    // new one.
    const Math::Vector3 position = transform_.Position();
    const Math::Quaternion rotation = transform_.Rotation();
    const Math::Vector3 scale = transform_.LossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.InvalidateWorld();
    if (worldPositionStays) transform_.KeepWorld(position, rotation, scale);
    // The new parent may differ in activity: an active object moved under an inactive one becomes
    // inactive in the hierarchy, and its components must follow.
    SyncHierarchy();
}

GameObject& GameObject::Root() {
    GameObject* object = this;
    while (object->parent_) object = object->parent_;
    return *object;
}

// Only the root's flag counts, so a child moved under another root takes on that root's answer.
bool GameObject::KeptAcrossLoads() const {
    const GameObject* object = this;
    while (object->parent_) object = object->parent_;
    return object->keptAcrossLoads_;
}

void GameObject::UpdateActiveInHierarchy() {
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // A parent is settled before its children are pushed, so its flag is already current when
        // they read it. For the starting object, the flag of the parent outside this walk must
        // already be right. Example: with activeSelf_ true but an inactive parent, the result is
        // false.
        object->activeInHierarchy_ = object->activeSelf_ && (!object->parent_ || object->parent_->activeInHierarchy_);
        stack.insert(stack.end(), object->children_.begin(), object->children_.end());
    }
}

void GameObject::SyncHierarchy() {
    // Every flag first: a hook run below may ask about any object of the tree.
    UpdateActiveInHierarchy();
    ForEachInTree(*this, [](GameObject& object) {
        // A copy of the list, since a hook may add or remove components and so invalidate
        // iterators into components_.
        std::vector<Ref<Component>> components;
        for (auto& component : object.components_) components.emplace_back(component.get());
        for (const auto& ref : components) {
            if (Component* component = ref.Get()) component->SyncEnabledState();
        }
    });
}

Component& GameObject::AddComponent(std::string_view typeName) { return TypeRegistry::Create(typeName, *this); }

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> list;
    for (const auto& component : components_) {
        if (component->IsAlive()) list.push_back(component.get());
    }
    return list;
}

bool GameObject::SendMessage(std::string_view method, const std::string& text) {
    // Receivers are chosen before the first call: one destroyed by an earlier call is skipped, and
    // one added meanwhile is not called. The result is true once a receiver was found.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : components_) {
        if (component->IsAlive() && component->HasMethod(method)) receivers.emplace_back(component.get());
    }
    if (receivers.empty()) {
        Log::Warning("[Engine] SendMessage \"" + std::string(method) + "\" to '" + Name() + "' has no receiver");
        return false;
    }
    for (const auto& ref : receivers) {
        if (Component* component = ref.Get()) {
            Detail::EngineState::Guarded(*component, "SendMessage", [&] { component->CallMethod(method, text); });
        }
    }
    return true;
}

Component& GameObject::Attach(std::unique_ptr<Component> component, ComponentHooks hooks, std::string typeName,
                              bool runHooks) {
    if (!component) throw EngineError("Attach: no component");
    Component& attached = *component;
    // Owner, hooks and type name are set before Wake, because Awake may already use them.
    attached.gameObject_ = this;
    attached.hooks_ = hooks;
    attached.typeName_ = std::move(typeName);
    components_.push_back(std::move(component));
    if (runHooks) Wake(attached);
    return attached;
}

Component& GameObject::Attach(std::unique_ptr<Component> component, ComponentHooks hooks, std::string typeName,
                              const ComponentTraits& traits, bool runHooks) {
    if (!component) throw EngineError("Attach: no component");
    PrepareToAdd(traits, typeName, runHooks);
    // Only the address is kept, so the traits must outlive the component; TraitsOf returns a
    // static that does. With nullptr, the dependency checks skip this component.
    component->traits_ = traits.Empty() ? nullptr : &traits;
    return Attach(std::move(component), hooks, std::move(typeName), runHooks);
}

bool GameObject::RefusesAnother(const ComponentTraits& traits, std::string_view typeName) const {
    // For traits from TraitsOf, existing looks with GetComponent, so a live component of a derived
    // type also counts.
    if (!traits.onePerObject || !traits.existing || !traits.existing(*this)) return false;
    Log::Error("[Engine] cannot add " + std::string(typeName) + " to '" + Name() +
               "': only one is allowed per object");
    return true;
}

void GameObject::PrepareToAdd(const ComponentTraits& traits, std::string_view typeName, bool runHooks) {
    if (RefusesAnother(traits, typeName)) {
        throw DuplicateComponentError("'" + Name() + "' already has a " + std::string(typeName) +
                                      ", which allows one per object");
    }
    AddMissingRequired(traits, runHooks, nullptr);
}

void GameObject::AddMissingRequired(const ComponentTraits& traits, bool runHooks, std::vector<Component*>* added,
                                    int depth) {
    // Nothing is attached until its own requirements are done, so in a cycle find keeps failing
    // and only the depth ends the recursion. Depth 16 still passes, 17 throws.
    if (depth > 16) throw EngineError("required components of '" + Name() + "' form a cycle");
    for (const auto& requirement : traits.required) {
        if (requirement.find(*this)) continue;
        if (requirement.traits) AddMissingRequired(*requirement.traits, runHooks, added, depth + 1);
        if (requirement.find(*this)) continue;  // its own requirements brought one
        // Attached without hooks so that traits_ is set before Wake, which reads it to order the
        // awakenings.
        Component& made = Attach(requirement.create(), requirement.hooks, requirement.typeName, false);
        if (requirement.traits && !requirement.traits->Empty()) made.traits_ = requirement.traits;
        if (added) added->push_back(&made);
        if (runHooks) Wake(made);
    }
}

void GameObject::Wake(Component& component) {
    std::vector<Component*> order;
    Detail::AppendRequiredFirst(component, order);
    for (Component* next : order) {
        // An earlier Awake in this loop may have woken or destroyed a later entry.
        if (next->awoken_ || next->destroying_ || !next->IsAlive()) continue;
        if (!State().playing && !next->RunInEditMode()) continue;  // wakes when play mode starts
        // Set before the call, so a Wake from inside Awake does not run it twice.
        next->awoken_ = true;
        Detail::EngineState::Guarded(*next, "Awake", [&] { next->Awake(); });
        if (next->IsAlive()) next->SyncEnabledState();
    }
}

void DontDestroyOnLoad(GameObject& object) { object.Root().keptAcrossLoads_ = true; }
void DontDestroyOnLoad(Component& component) { DontDestroyOnLoad(component.gameObject()); }

namespace Detail {

namespace {

void AppendRequiredFirst(Component& component, std::vector<Component*>& order,
                         std::unordered_set<const Component*>& placed, int depth) {
    if (placed.count(&component)) return;
    // A component is placed only after its requirements, so placed does not stop a cycle; the
    // depth does. If A and B require each other, starting at A reaches A again at depth 16 and
    // appends it, then B at depth 15; the remaining inserts fail, giving A, B.
    if (component.Traits() && depth < 16) {
        for (const auto& requirement : component.Traits()->required) {
            Component* required = requirement.find(component.gameObject());
            if (required && required != &component) AppendRequiredFirst(*required, order, placed, depth + 1);
        }
    }
    if (placed.insert(&component).second) order.push_back(&component);
}

}  // namespace

void AppendRequiredFirst(Component& component, std::vector<Component*>& order) {
    // Rebuilt from order on each call; for many calls the overload taking placed avoids that cost.
    std::unordered_set<const Component*> placed(order.begin(), order.end());
    AppendRequiredFirst(component, order, placed, 0);
}

void AppendRequiredFirst(Component& component, std::vector<Component*>& order,
                         std::unordered_set<const Component*>& placed) {
    AppendRequiredFirst(component, order, placed, 0);
}

std::vector<Component*> SearchableComponents() {
    std::vector<Component*> found;
    Engine::Current().State().ForEachGameObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        for (Component* component : object.Components()) found.push_back(component);
    });
    return found;
}

}  // namespace Detail
}  // namespace Platform::Engine
