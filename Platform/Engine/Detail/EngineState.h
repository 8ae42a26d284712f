#pragma once
// Internal: the state behind one Engine (object table, ownership, frame lists,
// schedulers). Included by the engine's own sources only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Detail/FrameList.h"
#include "Platform/Engine/Detail/RoutineScheduler.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/Object.h"
#include "Platform/Engine/Ref.h"

namespace Platform::Engine::Detail {

// One delayed call: a named method of its owner (Invoke), or, with no owner, a
// callable (Engine::CallAfter) known by its id.
struct InvokeEntry {
    Component* owner = nullptr;  // valid while not cancelled: a destroyed owner cancels its entries
    std::string method;
    std::uint64_t callId = 0;
    std::function<void()> call;
    bool cancelled = false;
};

struct EngineState {
    explicit EngineState(bool playing);
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    // ---- object table ----
    struct Slot {
        Object* object = nullptr;
        std::int64_t id = 0;
    };
    void Register(Object& object);
    void Unregister(Object& object);
    Object* Lookup(std::uint32_t slot, std::int64_t id) const noexcept {
        if (slot >= slots.size()) return nullptr;
        const Slot& entry = slots[slot];
        return entry.id == id ? entry.object : nullptr;
    }

    // ---- ownership ----
    GameObject& CreateGameObject(std::string name);
    void QueueDestroy(Object& object);
    void DestroyNow(Object& object);
    void DestroyTree(GameObject& root);
    void DestroyComponent(Component& component);
    // A live component on the same object that requires this one and would be
    // left without any of the required type; nullptr when it may go.
    static Component* DependentOn(const Component& component);
    // Logs the refusal and returns true when DependentOn finds one.
    static bool RefusesDestroy(const Component& component);
    void Bury(GameObject& object);
    void DestroyEverything();

    // ---- frame ----
    void Step(float dt);
    void RunStartPhase();
    void RunInvokes();
    void RunStage(FrameStage stage);
    void RunEndOfFrame();
    void SetPlaying(bool value);

    void ScheduleStart(Component& component);
    void ScheduleInvoke(Component& owner, std::string_view method, double seconds);
    std::uint64_t ScheduleCall(double seconds, std::function<void()> call);
    void PushTimer(double seconds, std::shared_ptr<InvokeEntry> entry);
    void RunDelayedCall(InvokeEntry& entry);

    template <class F>
    static void Guarded(Component& component, const char* hook, F&& call) {
        try {
            call();
        } catch (...) {
            ReportHookException(component, hook);
        }
    }

    // Live game objects in creation order.
    template <class F>
    void ForEachGameObject(F&& visit) const {
        for (std::size_t i = 0; i < gameObjects.size(); ++i) {
            GameObject* object = gameObjects[i].get();
            if (object && object->IsAlive()) visit(*object);
        }
    }

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;

    std::vector<std::unique_ptr<GameObject>> gameObjects;  // creation order; holes until compacted
    std::size_t gameObjectHoles = 0;
    std::vector<std::unique_ptr<Object>> graveyard;  // destroyed, freed at the end of the step

    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> startBatch;
    FrameList updateList{&Component::updateIndex_};
    FrameList lateUpdateList{&Component::lateUpdateIndex_};

    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<Object>> destroyBatch;

    std::shared_ptr<RoutineScheduler> routines = std::make_shared<RoutineScheduler>();

    struct InvokeTimer {
        double target;
        std::uint64_t sequence;
        std::uint64_t frame;
        std::shared_ptr<InvokeEntry> entry;
    };
    std::vector<InvokeTimer> invokeHeap;
    std::vector<InvokeTimer> invokeDeferred;
    std::uint64_t invokeSequence = 0;
    std::unordered_map<std::uint64_t, std::shared_ptr<InvokeEntry>> pendingCalls;  // CallAfter, by id
    std::uint64_t nextCallId = 1;

    struct StageEntry {
        std::uint64_t id;
        FrameStage stage;
        Engine::StageCallback callback;
        bool removed = false;
    };
    std::vector<StageEntry> stages;
    std::uint64_t nextStageId = 1;
    int stageDepth = 0;

    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };
    std::vector<ServiceEntry> services;  // creation order
    std::vector<std::type_index> servicesBeingMade;
    void DestroyServices();

    double time = 0.0;
    float deltaTime = 0.0f;
    std::uint64_t frame = 0;
    bool playing = true;
    bool stepping = false;
    std::string activeSceneName;
};

}  // namespace Platform::Engine::Detail
