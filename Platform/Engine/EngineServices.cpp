// Per-engine services: Engine::Service<T>() finds or records this engine's
// one T; the engine's end destroys them.
//
// Rules kept here:
//   - One instance per type and engine, in the order they were made.
//   - A service that asks for its own type while being made gets EngineError
//     (not endless recursion).
//   - Services go after every object, newest first, so a service's teardown
//     may still use any service made before it.
//   - Main thread only.

#include <algorithm>
#include <string>

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineError.h"

namespace Platform::Engine {

namespace Detail {

void EngineState::DestroyServices() {
    // Reverse creation order; a service's destructor may still reach services made before it.
    while (!services.empty()) {
        std::shared_ptr<void> last = std::move(services.back().instance);
        services.pop_back();
        last.reset();
    }
}

}  // namespace Detail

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

}  // namespace Platform::Engine
