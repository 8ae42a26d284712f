#include "Platform/Engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Detail/LoggedCall.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/MainThreadQueue.h"

namespace Platform::Engine {
namespace {

Engine* currentEngine = nullptr;
// Read from any thread by IsMainThread; written when an engine is made or goes.
std::atomic<std::thread::id> mainThread{};
std::atomic<std::int64_t> nextInstanceId{1};

// Heap order of delayed calls: earliest target first, then the order they were scheduled in.
bool InvokeLater(const Detail::EngineState::InvokeTimer& a, const Detail::EngineState::InvokeTimer& b) {
    return a.target != b.target ? a.target > b.target : a.sequence > b.sequence;
}

struct SteppingGuard {
    bool& flag;
    explicit SteppingGuard(bool& f) : flag(f) { flag = true; }
    ~SteppingGuard() { flag = false; }
};

}  // namespace

namespace Detail {

Object* LookupLiveObject(std::uint32_t slot, std::int64_t id) noexcept {
    Engine* engine = currentEngine;
    return engine ? engine->State().Lookup(slot, id) : nullptr;
}

EngineState::EngineState(bool isPlaying) : playing(isPlaying) {}

EngineState::~EngineState() = default;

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

void ReportHookException(Component& component, const char* hook) {
    RunLogged("[Engine] " + component.TypeName() + "." + hook + " on '" + component.Name() + "' failed", [] { throw; });
}

// ---- ownership ----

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

void EngineState::DestroyServices() {
    // Reverse creation order; a service's destructor may still reach services made before it.
    while (!services.empty()) {
        std::shared_ptr<void> last = std::move(services.back().instance);
        services.pop_back();
        last.reset();
    }
}

// ---- frame lists ----

void EngineState::ScheduleStart(Component& component) {
    if (component.pendingStart_) return;
    component.pendingStart_ = true;
    pendingStart.emplace_back(&component);
}

void EngineState::ScheduleInvoke(Component& owner, std::string_view method, double seconds) {
    auto entry = std::make_shared<InvokeEntry>();
    entry->owner = &owner;
    entry->method = std::string(method);
    owner.invokes_.push_back(entry);
    PushTimer(seconds, std::move(entry));
}

std::uint64_t EngineState::ScheduleCall(double seconds, std::function<void()> call) {
    if (!call) throw EngineError("Engine::CallAfter needs a callable");
    auto entry = std::make_shared<InvokeEntry>();
    entry->callId = nextCallId++;
    entry->call = std::move(call);
    pendingCalls.emplace(entry->callId, entry);
    const std::uint64_t id = entry->callId;
    PushTimer(seconds, std::move(entry));
    return id;
}

void EngineState::PushTimer(double seconds, std::shared_ptr<InvokeEntry> entry) {
    const double delay = std::isnan(seconds) ? 0.0 : std::max(0.0, seconds);
    invokeHeap.push_back({time + delay, invokeSequence++, frame, std::move(entry)});
    std::push_heap(invokeHeap.begin(), invokeHeap.end(), InvokeLater);
}

void EngineState::RunDelayedCall(InvokeEntry& entry) {
    entry.cancelled = true;
    if (!entry.owner) {
        pendingCalls.erase(entry.callId);
        std::function<void()> call = std::move(entry.call);
        RunLogged("[Engine] CallAfter callback failed", call);
        return;
    }
    Component& owner = *entry.owner;
    auto& pending = owner.invokes_;
    pending.erase(std::remove_if(pending.begin(), pending.end(), [&](const auto& p) { return p.get() == &entry; }),
                  pending.end());
    if (!owner.HasMethod(entry.method)) {
        Log::Warning("[Engine] Invoke: " + owner.TypeName() + " on '" + owner.Name() + "' has no method \"" +
                     entry.method + "\"");
        return;
    }
    Guarded(owner, "Invoke", [&] { owner.CallMethod(entry.method, std::string()); });
}

// ---- frame ----

void EngineState::Step(float dt) {
    if (stepping) throw EngineError("Engine::Step called from inside a step");
    if (!(dt >= 0.0f)) throw EngineError("Engine::Step needs a time step >= 0");
    SteppingGuard guard(stepping);

    ++frame;
    deltaTime = dt;
    time += dt;
    routines->BeginFrame(frame, time);

    MainThreadQueue::Drain();
    RunStartPhase();
    updateList.Run();
    RunInvokes();
    routines->RunPass();
    RunStage(FrameStage::Sequence);
    lateUpdateList.Run();
    RunStage(FrameStage::Render);
    RunEndOfFrame();
}

void EngineState::RunStartPhase() {
    std::swap(pendingStart, startBatch);
    for (std::size_t i = 0; i < startBatch.size(); ++i) {
        Component* component = startBatch[i].Get();
        if (!component) continue;
        component->pendingStart_ = false;
        if (!component->enabledState_ || component->started_) continue;
        component->started_ = true;
        if (auto start = component->hooks_.start) Guarded(*component, "Start", [&] { start(*component); });
        if (startBatch[i].Get() && component->enabledState_) component->AddToFrameLists();
    }
    startBatch.clear();
}

void EngineState::RunInvokes() {
    while (!invokeHeap.empty() && invokeHeap.front().target <= time) {
        std::pop_heap(invokeHeap.begin(), invokeHeap.end(), InvokeLater);
        InvokeTimer timer = std::move(invokeHeap.back());
        invokeHeap.pop_back();
        if (timer.entry->cancelled) continue;
        if (timer.frame == frame) {  // scheduled in this frame: not before the next one
            invokeDeferred.push_back(std::move(timer));
            continue;
        }
        RunDelayedCall(*timer.entry);
    }
    for (auto& timer : invokeDeferred) {
        invokeHeap.push_back(std::move(timer));
        std::push_heap(invokeHeap.begin(), invokeHeap.end(), InvokeLater);
    }
    invokeDeferred.clear();
}

void EngineState::RunStage(FrameStage stage) {
    if (stages.empty()) return;
    if (stageDepth == 0) {
        stages.erase(std::remove_if(stages.begin(), stages.end(), [](const StageEntry& e) { return e.removed; }),
                     stages.end());
    }
    ++stageDepth;
    const std::size_t count = stages.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (stages[i].removed || stages[i].stage != stage) continue;
        Engine::StageCallback callback = stages[i].callback;  // the entry may move while it runs
        RunLogged("[Engine] frame stage callback failed", callback);
    }
    --stageDepth;
}

void EngineState::RunEndOfFrame() {
    while (!destroyQueue.empty()) {
        std::swap(destroyQueue, destroyBatch);
        for (const auto& ref : destroyBatch) {
            if (Object* object = ref.Get()) DestroyNow(*object);
        }
        destroyBatch.clear();
    }
    graveyard.clear();
    if (gameObjectHoles > 0) {
        std::size_t kept = 0;
        for (auto& entry : gameObjects) {
            if (!entry) continue;
            entry->creationIndex_ = kept;
            gameObjects[kept++] = std::move(entry);
        }
        gameObjects.resize(kept);
        gameObjectHoles = 0;
    }
}

void EngineState::SetPlaying(bool value) {
    if (playing == value) return;
    playing = value;
    std::vector<Ref<Component>> all;
    ForEachGameObject([&](GameObject& object) {
        for (auto& component : object.components_) all.emplace_back(component.get());
    });
    for (const auto& ref : all) {
        Component* component = ref.Get();
        if (!component) continue;
        if (!component->awoken_) {
            GameObject::Wake(*component);
        } else {
            component->SyncEnabledState();
        }
    }
}

}  // namespace Detail

// ---- Engine ----

Engine::Engine(bool playing) {
    if (currentEngine) throw EngineError("an engine already exists; destroy it before making another");
    state_ = std::make_unique<Detail::EngineState>(playing);
    currentEngine = this;
    mainThread.store(std::this_thread::get_id());
}

Engine::~Engine() {
    state_->DestroyEverything();
    state_->DestroyServices();
    state_->DestroyEverything();  // anything a service's teardown made
    currentEngine = nullptr;
    mainThread.store(std::thread::id{});
    state_.reset();
}

bool Engine::IsMainThread() noexcept {
    const std::thread::id main = mainThread.load();
    return main != std::thread::id{} && main == std::this_thread::get_id();
}

std::uint64_t Engine::CallAfter(double seconds, std::function<void()> call) {
    Engine& engine = Current();
    if (!IsMainThread()) throw EngineError("Engine::CallAfter called off the main thread; post to the MainThreadQueue");
    return engine.state_->ScheduleCall(seconds, std::move(call));
}

bool Engine::CancelCall(std::uint64_t id) {
    Engine* engine = CurrentOrNull();
    if (!engine) return false;
    if (!IsMainThread()) throw EngineError("Engine::CancelCall called off the main thread; post to the MainThreadQueue");
    auto& pending = engine->state_->pendingCalls;
    auto it = pending.find(id);
    if (it == pending.end()) return false;
    it->second->cancelled = true;
    it->second->call = nullptr;  // what it captured goes now, not when its time comes
    pending.erase(it);
    return true;
}

bool Engine::IsCallPending(std::uint64_t id) {
    Engine* engine = CurrentOrNull();
    return engine && engine->state_->pendingCalls.count(id) > 0;
}

Engine& Engine::Current() {
    if (!currentEngine) throw EngineError("no engine is running");
    return *currentEngine;
}

Engine* Engine::CurrentOrNull() noexcept { return currentEngine; }

void Engine::Step(float dt) { state_->Step(dt); }
double Engine::TimeAsDouble() const { return state_->time; }
float Engine::DeltaTime() const { return state_->deltaTime; }
std::uint64_t Engine::FrameCount() const { return state_->frame; }
bool Engine::IsPlaying() const { return state_->playing; }
void Engine::SetPlaying(bool playing) { state_->SetPlaying(playing); }

std::uint64_t Engine::AddFrameStage(FrameStage stage, StageCallback callback) {
    const std::uint64_t id = state_->nextStageId++;
    state_->stages.push_back({id, stage, std::move(callback)});
    return id;
}

void* Engine::FindServiceSlot(std::type_index type) const {
    for (const auto& entry : state_->services) {
        if (entry.type == type) return entry.instance.get();
    }
    return nullptr;
}

void Engine::AddService(std::type_index type, std::shared_ptr<void> service) {
    state_->services.push_back({type, std::move(service)});
}

Engine::ServiceConstruction::ServiceConstruction(Engine& engine, std::type_index type) : engine_(engine), type_(type) {
    auto& making = engine_.state_->servicesBeingMade;
    if (std::find(making.begin(), making.end(), type_) != making.end()) {
        throw EngineError(std::string("the service ") + type_.name() + " asked for itself while being made");
    }
    making.push_back(type_);
}

Engine::ServiceConstruction::~ServiceConstruction() {
    auto& making = engine_.state_->servicesBeingMade;
    making.erase(std::find(making.begin(), making.end(), type_));
}

void Engine::RemoveFrameStage(std::uint64_t id) {
    for (auto& entry : state_->stages) {
        if (entry.id == id) entry.removed = true;
    }
}

}  // namespace Platform::Engine
