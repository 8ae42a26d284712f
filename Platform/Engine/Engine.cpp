// The frame: Engine::Step and its phases, in the order they run (see
// Engine.h). What the phases call into lives beside this file: delayed calls
// (EngineDelayedCalls.cpp), objects and their destruction (EngineObjects.cpp),
// services (EngineServices.cpp), the engine's life (EngineLifetime.cpp).
//
// Rules kept here:
//   - A step never starts inside a step.
//   - An exception escaping a hook, a routine or a stage callback is logged
//     as an error and the frame goes on.
//   - A component joins the frame lists after its Start; within a phase
//     components run in the order they joined it.
//   - Main thread only.

#include "Platform/Engine/Engine.h"

#include <algorithm>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Detail/LoggedCall.h"
#include "Platform/Engine/EngineError.h"
#include "Platform/Engine/MainThreadQueue.h"

namespace Platform::Engine {
namespace {

struct SteppingGuard {
    bool& flag;
    explicit SteppingGuard(bool& f) : flag(f) { flag = true; }
    ~SteppingGuard() { flag = false; }
};

}  // namespace

namespace Detail {

void ReportHookException(Component& component, const char* hook) {
    RunLogged("[Engine] " + component.TypeName() + "." + hook + " on '" + component.Name() + "' failed", [] { throw; });
}

// ---- the frame, phase by phase ----

void EngineState::Step(float dt) {
    if (stepping) throw EngineError("Engine::Step called from inside a step");
    if (!(dt >= 0.0f)) throw EngineError("Engine::Step needs a time step >= 0");
    SteppingGuard guard(stepping);

    ++frame;
    deltaTime = dt;
    time += dt;
    routines->BeginFrame(frame, time);

    MainThreadQueue::Drain();        // 1. completions posted by worker threads
    RunStartPhase();                 // 2. Start
    updateList.Run();                // 3. Update
    RunInvokes();                    // 4. delayed calls that are due (EngineDelayedCalls.cpp),
    routines->RunPass();             //    then routines that are due
    RunStage(FrameStage::Sequence);  // 5. sequence directors
    lateUpdateList.Run();            // 6. LateUpdate
    RunStage(FrameStage::Render);    // 7. rendering
    RunEndOfFrame();                 // 8. deferred destruction, then freeing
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

// ---- what the phases run ----

void EngineState::ScheduleStart(Component& component) {
    if (component.pendingStart_) return;
    component.pendingStart_ = true;
    pendingStart.emplace_back(&component);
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

void Engine::Step(float dt) { state_->Step(dt); }
bool Engine::HasWorkForNextFrame() const { return !MainThreadQueue::Empty() || state_->routines->HasNextFrameWork(); }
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

void Engine::RemoveFrameStage(std::uint64_t id) {
    for (auto& entry : state_->stages) {
        if (entry.id == id) entry.removed = true;
    }
}

}  // namespace Platform::Engine
