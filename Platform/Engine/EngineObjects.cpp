// The engine's objects: the table that Refs read, who owns each object, and
// how objects are destroyed (deferred to the end of the frame or at once).
//
// Rules kept here:
//   - Every object has a slot and a process-wide id; a slot is reused only
//     with a new id, so a stale Ref never finds the new occupant.
//   - Destruction runs every disable hook of a hierarchy before any destroy
//     hook; the memory of destroyed objects is freed at the end of the step
//     (the graveyard), so a hook may still touch what it destroyed.
//   - A component that another one on its object requires stays while that
//     one does (unless there is another of its type); the whole object may go.
//   - Walks over a hierarchy are loops: parent chains can be thousands deep.
//   - Main thread only.

#include <algorithm>
#include <atomic>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Engine.h"

namespace Platform::Engine {
namespace {

std::atomic<std::int64_t> nextInstanceId{1};

}  // namespace

namespace Detail {

void EngineState::Register(Object& object) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    object.slot_ = index;
    object.id_ = nextInstanceId.fetch_add(1);
    slots[index] = {&object, object.id_};
}

void EngineState::Unregister(Object& object) {
    object.destroyed_ = true;
    object.destroyPending_ = false;
    if (object.slot_ < slots.size() && slots[object.slot_].id == object.id_ && object.id_ != 0) {
        slots[object.slot_] = {};
        freeSlots.push_back(object.slot_);
    }
}

GameObject& EngineState::CreateGameObject(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& created = *object;
    created.creationIndex_ = gameObjects.size();
    gameObjects.push_back(std::move(object));
    return created;
}

void EngineState::QueueDestroy(Object& object) {
    if (!object.IsAlive() || object.destroyPending_) return;
    if (auto* component = dynamic_cast<Component*>(&object); component && RefusesDestroy(*component)) return;
    object.destroyPending_ = true;
    destroyQueue.emplace_back(&object);
}

void EngineState::DestroyNow(Object& object) {
    if (!object.IsAlive()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyTree(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (!RefusesDestroy(*component)) DestroyComponent(*component);
    } else {
        Unregister(object);
    }
}

Component* EngineState::DependentOn(const Component& component) {
    // Destroyed already, or on its way: it needs nothing any more and counts for nothing.
    const auto going = [](const Component& c) { return !c.IsAlive() || c.destroying_ || c.IsDestroyPending(); };
    const GameObject& object = *component.gameObject_;
    if (object.beingDestroyed_ || object.IsDestroyPending()) return nullptr;
    const auto& all = object.components_;
    for (const auto& other : all) {
        if (other.get() == &component || going(*other) || !other->Traits()) continue;
        for (const auto& requirement : other->Traits()->required) {
            if (!requirement.matches || !requirement.matches(component)) continue;
            const bool another = std::any_of(all.begin(), all.end(), [&](const auto& candidate) {
                return candidate.get() != &component && !going(*candidate) && requirement.matches(*candidate);
            });
            if (!another) return other.get();
        }
    }
    return nullptr;
}

bool EngineState::RefusesDestroy(const Component& component) {
    const Component* dependent = DependentOn(component);
    if (!dependent) return false;
    Log::Error("[Engine] cannot destroy " + component.TypeName() + " on '" + component.Name() + "': " +
               dependent->TypeName() + " requires it");
    return true;
}

void EngineState::DestroyComponent(Component& component) {
    if (component.destroying_ || !component.IsAlive()) return;
    component.destroying_ = true;
    component.SyncEnabledState();  // OnDisable, routines stop
    if (component.awoken_) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.DropInvokes();
    routines->StopAll(component);
    Unregister(component);

    auto& owned = component.gameObject_->components_;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != owned.end()) {
        graveyard.push_back(std::move(*it));
        owned.erase(it);
    }
}

void EngineState::DestroyTree(GameObject& root) {
    if (root.beingDestroyed_ || !root.IsAlive()) return;

    std::vector<Ref<GameObject>> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        if (object->beingDestroyed_ || !object->IsAlive()) continue;
        object->beingDestroyed_ = true;
        tree.emplace_back(object);
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) stack.push_back(*it);
    }

    // Every disable hook of the hierarchy first, then every destroy hook.
    for (const auto& ref : tree) {
        GameObject* object = ref.Get();
        if (!object) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            component.destroying_ = true;
            component.SyncEnabledState();
        }
    }
    for (const auto& ref : tree) {
        GameObject* object = ref.Get();
        if (!object) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (!component.IsAlive()) continue;
            component.destroying_ = true;
            component.SyncEnabledState();
            if (component.awoken_) Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
            component.DropInvokes();
            routines->StopAll(component);
        }
    }

    if (root.parent_) {
        auto& siblings = root.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
        root.parent_ = nullptr;
    }
    for (const auto& ref : tree) {
        if (GameObject* object = ref.Get()) Bury(*object);
    }
}

void EngineState::Bury(GameObject& object) {
    for (auto& component : object.components_) Unregister(*component);
    Unregister(object);
    auto& entry = gameObjects[object.creationIndex_];
    if (entry.get() == &object) {
        graveyard.push_back(std::move(entry));
        ++gameObjectHoles;
    }
}

void EngineState::DestroyEverything() {
    // Hooks may create objects while everything goes; a bounded number of sweeps ends that.
    for (int sweep = 0; sweep < 16; ++sweep) {
        std::vector<Ref<GameObject>> roots;
        ForEachGameObject([&](GameObject& object) {
            if (!object.parent_) roots.emplace_back(&object);
        });
        if (roots.empty()) break;
        for (const auto& root : roots) {
            if (GameObject* object = root.Get()) DestroyTree(*object);
        }
    }
    destroyQueue.clear();
    routines->StopEverything();
    invokeHeap.clear();
    pendingCalls.clear();
    stages.clear();
    graveyard.clear();
    gameObjects.clear();
}

}  // namespace Detail
}  // namespace Platform::Engine
