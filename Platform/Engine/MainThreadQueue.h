#pragma once
// Work posted from any thread, run on the main thread at the start of the next
// engine step (Engine::Step drains it first).

#include <chrono>
#include <functional>

namespace Platform::Engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // Thread-safe.
    static void Post(Task task);
    // Main thread: runs every task posted so far, in order. A task that throws is
    // logged as an error; the others still run. Returns how many ran.
    static int Drain();
    static bool Empty();
    // Any thread: waits until a task is queued or the deadline passes; true when
    // one is queued. A frame loop sleeps here between frames, so a completion
    // posted by a worker thread brings the next frame forward.
    static bool WaitForTask(std::chrono::steady_clock::time_point deadline);
};

}  // namespace Platform::Engine
