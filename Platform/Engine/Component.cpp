#include "Platform/Engine/Component.h"

#include <algorithm>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"

namespace Platform::Engine {
namespace {

Detail::EngineState& State() { return Engine::Current().State(); }

}  // namespace

Component::Component() = default;

Component::~Component() {
    if (!routines_.empty()) {
        if (Engine* engine = Engine::CurrentOrNull()) engine->State().routines->StopAll(*this);
    }
    DropInvokes();
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::Name() const { return gameObject_->Name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    SyncEnabledState();
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && !destroying_ && enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Component::Deserialize(const nlohmann::json&, SceneLoadContext&) {}

bool Component::ShouldBeEnabled() const {
    if (destroying_ || !awoken_ || !enabled_ || !gameObject_ || gameObject_->beingDestroyed_) return false;
    if (!gameObject_->ActiveInHierarchy()) return false;
    return State().playing || RunInEditMode();
}

void Component::SyncEnabledState() {
    const bool wanted = ShouldBeEnabled();
    if (wanted == enabledState_) return;
    enabledState_ = wanted;
    auto& state = State();
    if (wanted) {
        Detail::EngineState::Guarded(*this, "OnEnable", [&] { OnEnable(); });
        if (!enabledState_) return;  // OnEnable turned it off again
        if (!started_) {
            if (hooks_.AnyFrameHook()) state.ScheduleStart(*this);
        } else {
            AddToFrameLists();
        }
    } else {
        RemoveFromFrameLists();
        Detail::EngineState::Guarded(*this, "OnDisable", [&] { OnDisable(); });
        state.routines->StopAll(*this);
    }
}

void Component::AddToFrameLists() {
    auto& state = State();
    if (hooks_.update) state.updateList.Add(*this, hooks_.update);
    if (hooks_.lateUpdate) state.lateUpdateList.Add(*this, hooks_.lateUpdate);
}

void Component::RemoveFromFrameLists() {
    auto& state = State();
    state.updateList.Remove(*this);
    state.lateUpdateList.Remove(*this);
}

void Component::DropInvokes() {
    for (auto& entry : invokes_) entry->cancelled = true;
    invokes_.clear();
}

// ---- routines ----

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Error("[Engine] cannot start a routine on " + TypeName() + " of '" + Name() +
                   "': the component is not active and enabled");
        return {};
    }
    return State().routines->Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { State().routines->Stop(*this, handle); }

void Component::StopAllRoutines() { State().routines->StopAll(*this); }

// ---- methods by name ----

void Component::RegisterMethod(std::string name, Method method) {
    for (auto& [existing, body] : methods_) {
        if (existing == name) {
            body = std::move(method);
            return;
        }
    }
    methods_.emplace_back(std::move(name), std::move(method));
}

bool Component::HasMethod(std::string_view name) const {
    return std::any_of(methods_.begin(), methods_.end(),
                       [&](const auto& entry) { return entry.first == name && entry.second; });
}

bool Component::CallMethod(std::string_view name, const std::string& argument) {
    for (const auto& [existing, body] : methods_) {
        if (existing == name && body) {
            Method call = body;  // the method may re-register itself
            call(argument);
            return true;
        }
    }
    return false;
}

void Component::Invoke(std::string_view method, double seconds) {
    if (!IsAlive() || destroying_) return;
    State().ScheduleInvoke(*this, method, seconds);
}

void Component::CancelInvoke(std::string_view method) {
    auto matches = [&](const std::shared_ptr<Detail::InvokeEntry>& entry) {
        if (entry->method != method) return false;
        entry->cancelled = true;
        return true;
    };
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), matches), invokes_.end());
}

void Component::CancelInvoke() { DropInvokes(); }

bool Component::IsInvoking(std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& entry) { return !entry->cancelled && entry->method == method; });
}

bool Component::IsInvoking() const { return !invokes_.empty(); }

}  // namespace Platform::Engine
