// Cost of one engine frame with a realistic idle load, against the floor of
// the same number of plain virtual calls.
//
//   EngineStep    one Engine::Step with 10,000 components whose Update is empty
//                 and 1,000 routines suspended on a long WaitForSeconds
//   BareVirtual   a loop of 11,000 virtual calls through a vector of pointers
//
// Prints the ratio EngineStep / BareVirtual (target: at most 1.2) and the heap
// allocations made per step (target: none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Platform/Engine/EngineCore.h"
#include "RatioReporter.h"

namespace {

using namespace Platform::Engine;

constexpr int kComponents = 10'000;
constexpr int kRoutines = 1'000;
constexpr int kBareCalls = kComponents + kRoutines;

std::atomic<long> allocations{0};

class IdleComponent : public Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

class RoutineHost : public Component {};

Routine WaitLong() { co_await WaitForSeconds{1.0e9}; }

void EngineStep(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    for (int i = 0; i < kComponents; ++i) GameObject::Create("idle")->AddComponent<IdleComponent>();
    RoutineHost& host = GameObject::Create("routines")->AddComponent<RoutineHost>();
    for (int i = 0; i < kRoutines; ++i) host.StartRoutine(WaitLong());
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);  // Start phase and list growth happen here

    const long before = allocations.load();
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["allocs/step"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond);

// Two empty overrides, kept out of line, so the loop really dispatches through
// the vtable (as the engine's loop over components does) instead of being
// devirtualised and folded away.
struct Callable {
    virtual ~Callable() = default;
    virtual void Call() = 0;
};
struct IdleA : Callable {
    [[gnu::noinline]] void Call() override { benchmark::ClobberMemory(); }
};
struct IdleB : Callable {
    [[gnu::noinline]] void Call() override { benchmark::ClobberMemory(); }
};

void BareVirtual(benchmark::State& state) {
    std::vector<std::unique_ptr<Callable>> owned;
    std::vector<Callable*> calls;
    for (int i = 0; i < kBareCalls; ++i) {
        if (i % 2 == 0) {
            owned.push_back(std::make_unique<IdleA>());
        } else {
            owned.push_back(std::make_unique<IdleB>());
        }
        calls.push_back(owned.back().get());
    }
    benchmark::DoNotOptimize(calls.data());
    for (auto _ : state) {
        for (Callable* callable : calls) callable->Call();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareVirtual)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counting replacement of the global allocator (malloc-backed on both sides; GCC
// cannot see that through inlining and warns about a mismatch that is not there).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (const auto ratio = reporter.Ratio("EngineStep", "BareVirtual")) {
        std::printf("ratio FrameLoop: engine step / bare loop %.3f (target <= 1.2) %s\n", *ratio, *ratio <= 1.2 ? "met" : "MISSED");
    }
    return 0;
}
