// Delayed calls: Component::Invoke (a registered method of an owner) and
// Engine::CallAfter (a callable with no owner), kept in one heap on the game
// clock and run in the frame's delayed-call phase.
//
// Rules kept here:
//   - A call runs in the first frame whose game time reaches its target,
//     never in the frame that scheduled it; calls due together run in the
//     order they were scheduled.
//   - A cancelled call never runs; a destroyed owner cancels its calls. What
//     a cancelled CallAfter captured is released at once.
//   - An exception from a call is logged as an error and the frame goes on.
//   - Main thread only: CallAfter and CancelCall refuse other threads.

#include <algorithm>
#include <cmath>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Detail/LoggedCall.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineError.h"

namespace Platform::Engine {
namespace {

// Heap order of delayed calls: earliest target first, then the order they were scheduled in.
bool InvokeLater(const Detail::EngineState::InvokeTimer& a, const Detail::EngineState::InvokeTimer& b) {
    return a.target != b.target ? a.target > b.target : a.sequence > b.sequence;
}

}  // namespace

namespace Detail {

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

}  // namespace Detail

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

}  // namespace Platform::Engine
