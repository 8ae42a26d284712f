#include "Tests/Support/MainThreadPump.h"

#include <thread>

#include "Platform/Engine/MainThreadQueue.h"

namespace TestSupport {

namespace {
constexpr std::chrono::milliseconds kRoundPause{2};
}

bool PumpUntil(std::function<bool()> done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        Platform::Engine::MainThreadQueue::Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kRoundPause);
    }
}

void PumpFor(std::chrono::milliseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    do {
        Platform::Engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(kRoundPause);
    } while (std::chrono::steady_clock::now() < deadline);
    Platform::Engine::MainThreadQueue::Drain();
}

}  // namespace TestSupport
