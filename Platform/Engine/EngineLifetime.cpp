// The engine's life and the current-engine bookkeeping: making an engine
// current, ending it (objects, then services, then what their teardown made),
// and the lookups that depend on which engine is current.
//
// Rules kept here:
//   - At most one engine exists; the one that exists is the current one.
//   - The main thread is the thread that made the current engine. It is
//     written only when an engine is made or goes and may be read from any
//     thread (IsMainThread), so it is atomic; everything else is main thread only.
//   - Object lookups through a Ref read the current engine's table, so a Ref
//     reads as absent when no engine exists.

#include "Platform/Engine/Engine.h"

#include <atomic>
#include <thread>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/EngineError.h"

namespace Platform::Engine {
namespace {

Engine* currentEngine = nullptr;
// Read from any thread by IsMainThread; written when an engine is made or goes.
std::atomic<std::thread::id> mainThread{};

}  // namespace

namespace Detail {

Object* LookupLiveObject(std::uint32_t slot, std::int64_t id) noexcept {
    Engine* engine = currentEngine;
    return engine ? engine->State().Lookup(slot, id) : nullptr;
}

EngineState::EngineState(bool isPlaying) : playing(isPlaying) {}

EngineState::~EngineState() = default;

}  // namespace Detail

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

Engine& Engine::Current() {
    if (!currentEngine) throw EngineError("no engine is running");
    return *currentEngine;
}

Engine* Engine::CurrentOrNull() noexcept { return currentEngine; }

}  // namespace Platform::Engine
