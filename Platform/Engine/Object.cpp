/*
 * Passes object creation and destruction to the current engine's state; the constructor uses
 * Engine::Current(), while the other calls skip the engine when none is current, so objects may
 * outlive it.
 */
#include "Platform/Engine/Object.h"

#include "Platform/Engine/Detail/EngineState.h"
#include "Platform/Engine/Engine.h"

namespace Platform::Engine {

Object::Object() { Engine::Current().State().Register(*this); }

Object::~Object() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->State().Unregister(*this);
}

void Object::Destroy(Object& object) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->State().QueueDestroy(object);
}

void Object::DestroyImmediate(Object& object) {
    if (Engine* engine = Engine::CurrentOrNull()) engine->State().DestroyNow(object);
}

}  // namespace Platform::Engine
