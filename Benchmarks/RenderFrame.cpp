// Cost of one rendered frame on the CPU pipeline, against the floor of
// touching the same pixels once.
//
//   RenderFrame   one Engine::Step of a 1080x1920 main camera with the blur
//                 capture, radial blur and colour dispersion effects (clear,
//                 the renderer's stages, the three passes, the final copy)
//   BareCopy      a plain loop copying 1080x1920 RGBA float pixels from one
//                 buffer to another
//
// Prints the ratio RenderFrame / BareCopy: how many full-screen copies one
// frame costs (target: at most 6). The frame shares its rows across the
// render pipeline's worker threads, so other work on the machine slows it
// more than the single-threaded copy: read the figure with the load that
// run-benchmarks prints.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/EngineCore.h"
#include "Platform/Render/Camera.h"
#include "RatioReporter.h"
#include "Runtime/Rendering/EffectPost/BlurCapturePost.h"
#include "Runtime/Rendering/EffectPost/RadialBlurPost.h"
#include "Runtime/Rendering/EffectPost/RgbDispersionPost.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kTargetRatio = 6.0;

void RenderFrame(benchmark::State& state) {
    Platform::Engine::LogCapture quiet;
    auto profile = Platform::App::DeviceProfile::Defaults();
    profile.screenWidth = kWidth;
    profile.screenHeight = kHeight;
    Platform::App::Application::SetProfile(profile);
    Platform::Engine::Engine engine;
    auto camera = Platform::Engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Platform::Render::Camera>().SetPixelSize(kWidth, kHeight);
    camera->AddComponent<ZentFrame::Rendering::EffectPost::BlurCapturePost>();
    camera->AddComponent<ZentFrame::Rendering::EffectPost::RadialBlurPost>();
    camera->AddComponent<ZentFrame::Rendering::EffectPost::RgbDispersionPost>();
    engine.Step(1.0f / 60.0f);  // first frame: passes and targets are made here
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        Platform::Render::RenderPipeline::Current().trace().Clear();
    }
}
BENCHMARK(RenderFrame)->Unit(benchmark::kMillisecond);

void BareCopy(benchmark::State& state) {
    std::vector<glm::vec4> from(static_cast<std::size_t>(kWidth) * kHeight, glm::vec4(0.25f));
    std::vector<glm::vec4> to(from.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < from.size(); ++i) to[i] = from[i];
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (auto ratio = reporter.Ratio("RenderFrame", "BareCopy")) {
        std::printf("ratio RenderFrame: 1080x1920 frame with three effects / bare full-screen copy %.1f (target <= %.0f) %s\n",
                    *ratio, kTargetRatio, *ratio <= kTargetRatio ? "met" : "MISSED");
    }
    return 0;
}
