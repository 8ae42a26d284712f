// Cost of one engine frame in a scene that is mostly idle, against a bare loop
// that does the same useful work.
//
// The scene (built the same way for both sides):
//   1,000 components with a real Update (scrolling notes and spinners, made in
//         groups as a spawner or a pool makes them)
//  10,000 idle components: no per-frame hook at all, only Awake/OnEnable, or
//         only a Start that ran before the measurement
//   1,000 suspended routines: on game-time waits due long after the run, and
//         on operations that have not completed
//
//   EngineStep  one Engine::Step of that scene
//   BareLoop    the Update of each of the same 1,000 components, called
//               directly (no vtable) from one list per type, as hand-written
//               code that knows every type would: the work the frame has to
//               do, with nothing for the idle ones
//
// Prints the ratio EngineStep / BareLoop (target: at most 1.2) and the heap
// allocations made per step (target: none).
//
// One step takes about a microsecond, so a single timing of either side swings
// by a factor of up to two with whatever else the machine is doing. Both sides
// are therefore measured the same way: kRepetitions runs of at least
// kMinSeconds each, each on a freshly built scene, the runs of the two sides
// interleaved in random order (so a change in the machine's load falls on both
// alike), and the ratio is taken between their medians.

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

constexpr int kUpdaters = 1'000;
constexpr int kIdleComponents = 10'000;
constexpr int kTimedRoutines = 600;
constexpr int kOperationRoutines = 400;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kRepetitions = 9;
constexpr double kMinSeconds = 0.5;

std::atomic<long> allocations{0};

// ---- components with per-frame work ----

class NoteScroller : public Component {
public:
    void Update() override {
        position_ -= speed_ * kStep;
        if (position_ < 0.0f) position_ += lane_;
    }

private:
    float position_ = 8.0f;
    float speed_ = 4.0f;
    float lane_ = 8.0f;
};

class Spinner : public Component {
public:
    void Update() override {
        angle_ += degreesPerSecond_ * kStep;
        if (angle_ >= 360.0f) angle_ -= 360.0f;
    }

private:
    float angle_ = 0.0f;
    float degreesPerSecond_ = 90.0f;
};

// ---- idle components ----

class Marker : public Component {};

class Configured : public Component {
public:
    void Awake() override { ready_ = true; }
    void OnEnable() override { ++enables_; }

private:
    bool ready_ = false;
    int enables_ = 0;
};

class Primed : public Component {
public:
    void Start() override { primed_ = true; }

private:
    bool primed_ = false;
};

class RoutineHost : public Component {};

Routine WaitLong(double seconds) { co_await WaitForSeconds{seconds}; }

Routine AwaitOperation(std::shared_ptr<ManualOperation> op) { co_await op; }

// One scene per benchmark; everything that allocates happens here, before the measurement.
struct Scene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<NoteScroller*> notes;
    std::vector<Spinner*> spinners;
    std::vector<std::shared_ptr<ManualOperation>> pending;

    Scene() {
        for (int i = 0; i < kUpdaters; ++i) {
            GameObject& note = *GameObject::Create("note");
            if (i < kUpdaters * 3 / 5) {
                notes.push_back(&note.AddComponent<NoteScroller>());
            } else {
                spinners.push_back(&note.AddComponent<Spinner>());
            }
            note.AddComponent<Marker>();
        }
        for (int i = kUpdaters; i < kIdleComponents; ++i) {
            GameObject& prop = *GameObject::Create("prop");
            switch (i % 3) {
                case 0: prop.AddComponent<Marker>(); break;
                case 1: prop.AddComponent<Configured>(); break;
                default: prop.AddComponent<Primed>(); break;
            }
        }
        RoutineHost& host = GameObject::Create("routines")->AddComponent<RoutineHost>();
        for (int i = 0; i < kTimedRoutines; ++i) host.StartRoutine(WaitLong(1.0e6 + i));
        for (int i = 0; i < kOperationRoutines; ++i) {
            pending.push_back(ManualOperation::Create());
            host.StartRoutine(AwaitOperation(pending.back()));
        }
        for (int i = 0; i < 3; ++i) engine->Step(kStep);  // Start phase and list growth happen here
    }
};

void EngineStep(benchmark::State& state) {
    LogCapture quiet;
    Scene scene;
    const long before = allocations.load();
    for (auto _ : state) scene.engine->Step(kStep);
    state.counters["allocs/step"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond)->MinTime(kMinSeconds)->Repetitions(kRepetitions);

void BareLoop(benchmark::State& state) {
    LogCapture quiet;
    Scene scene;
    benchmark::DoNotOptimize(scene.notes.data());
    benchmark::DoNotOptimize(scene.spinners.data());
    for (auto _ : state) {
        for (NoteScroller* note : scene.notes) note->NoteScroller::Update();
        for (Spinner* spinner : scene.spinners) spinner->Spinner::Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareLoop)->Unit(benchmark::kMicrosecond)->MinTime(kMinSeconds)->Repetitions(kRepetitions);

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
    // Interleaved runs by default; a flag given on the command line comes later and wins.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    args.push_back(nullptr);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (const auto ratio = reporter.MedianRatio("EngineStep", "BareLoop")) {
        std::printf("ratio FrameLoop: engine step / bare loop %.3f (target <= 1.2) %s\n", *ratio, *ratio <= 1.2 ? "met" : "MISSED");
    }
    return 0;
}
