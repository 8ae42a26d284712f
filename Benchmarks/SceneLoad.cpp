// Cost of loading a scene against the number of its objects, and whether the
// shape of the hierarchy changes it.
//
// Every scene has N objects, each with a local position and one component,
// and is loaded from parsed JSON in single mode (so each load also unloads the
// previous one); after the load the world position of every object is read,
// as the first rendered frame would.
//
//   DeepChain/N  each object the parent of the next: a chain N deep
//   Flat/N       the same N objects, all roots
//
// Prints two ratios (each side one run of at least a second; on a loaded
// machine real times swing, so read them with the load printed beside them):
//   deep chain / flat scene of 8,000 objects: what depth costs (target <= 1.5)
//   per-object cost of the 8,000-deep chain / of the 1,000-deep chain: how
//   the cost grows (about 1 when loading is linear; 8 when quadratic)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Engine/EngineCore.h"
#include "RatioReporter.h"

namespace {

using namespace Platform::Engine;
using nlohmann::json;

constexpr int kSmall = 1'000;
constexpr int kLarge = 8'000;

class SceneProp : public Component {};
ENGINE_REGISTER_COMPONENT(SceneProp, "Bench.SceneProp");

json MakeScene(int objects, bool chained) {
    json list = json::array();
    for (int i = 0; i < objects; ++i) {
        json entry = {{"id", i},
                      {"name", "object" + std::to_string(i)},
                      {"transform", {{"position", {0, 0, 1}}}},
                      {"components", json::array({{{"type", "Bench.SceneProp"}}})}};
        if (chained && i > 0) entry["parent"] = i - 1;
        list.push_back(std::move(entry));
    }
    return {{"name", chained ? "Chain" : "Flat"}, {"objects", std::move(list)}};
}

void LoadScene(benchmark::State& state, int objects, bool chained) {
    LogCapture quiet;
    Engine engine;
    const json scene = MakeScene(objects, chained);
    for (auto _ : state) {
        const auto created = SceneManager::LoadSceneFromJson(scene, LoadSceneMode::Single);
        float sum = 0.0f;
        for (const auto& object : created) sum += object->transform().Position().z;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * objects);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("DeepChain/1000", [](benchmark::State& s) { LoadScene(s, kSmall, true); })
        ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("DeepChain/8000", [](benchmark::State& s) { LoadScene(s, kLarge, true); })
        ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("Flat/8000", [](benchmark::State& s) { LoadScene(s, kLarge, false); })
        ->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Real time per object, in microseconds (the reporter keeps times in the unit asked for: ms).
    const auto perObject = [&](const char* name, int objects) { return reporter.times[name] * 1e3 / objects; };
    if (const auto ratio = reporter.Ratio("DeepChain/8000", "Flat/8000")) {
        std::printf("ratio SceneLoad: 8,000-deep parent chain / flat scene of 8,000 objects %.2f (%.2f us / %.2f us "
                    "per object; target <= 1.5) %s\n",
                    *ratio, perObject("DeepChain/8000", kLarge), perObject("Flat/8000", kLarge),
                    *ratio <= 1.5 ? "met" : "MISSED");
    }
    if (reporter.Ratio("DeepChain/8000", "DeepChain/1000")) {
        const double growth = perObject("DeepChain/8000", kLarge) / perObject("DeepChain/1000", kSmall);
        std::printf("ratio SceneLoadGrowth: per-object load cost, 8,000-deep chain / 1,000-deep chain %.2f "
                    "(linear: about 1, quadratic: 8; target <= 1.5) %s\n",
                    growth, growth <= 1.5 ? "met" : "MISSED");
    }
    return 0;
}
