#pragma once
// Waits for work finished on other threads (real I/O) by draining the main
// thread's queue until a condition holds, with a short sleep between rounds.
// For tests that run without stepping the engine.

#include <chrono>
#include <functional>

namespace TestSupport {

// Drains Platform::Engine::MainThreadQueue until done() is true (checked after
// every drain) or limit passes. Returns done()'s last answer.
bool PumpUntil(std::function<bool()> done, std::chrono::seconds limit);

// Drains for a while regardless (e.g. to show a callback does NOT come).
void PumpFor(std::chrono::milliseconds duration);

}  // namespace TestSupport
