// Renders the sample scene once and writes it to a PNG file (see Usage below):
//
//   RenderScene [--out=FILE] [--width=N] [--height=N]     or     RenderScene FILE [WIDTH [HEIGHT]]
//
// The scene: a floor, three lit boxes, a refracting glass panel in front of
// them, a bright emissive bar that the bloom picks up, and a main camera with
// the blur-capture, radial-blur and colour-dispersion effects.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Apps/Common/CommandLineArguments.h"
#include "Apps/Common/ProgramInfo.h"

#include "Platform/App/Application.h"
#include "Platform/Engine/EngineCore.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/PngImage.h"
#include "Platform/Render/PrimitiveMeshes.h"
#include "Platform/Render/RenderPipeline.h"
#include "Platform/Render/Volume.h"
#include "Runtime/Rendering/EffectPost/BlurCapturePost.h"
#include "Runtime/Rendering/EffectPost/RadialBlurPost.h"
#include "Runtime/Rendering/EffectPost/RgbDispersionPost.h"
#include "Runtime/Rendering/RendererFeatures/GrabTextureFeature.h"
#include "Runtime/Rendering/RendererFeatures/RefractionFeature.h"
#include "Runtime/_Common/ZentGeometry.h"

namespace {

using namespace Platform::Render;
using Platform::Engine::GameObject;
using Platform::Math::Vector3;

// Creates one object with its mesh and a material of its own, so a later change to one object's
// material, such as the glass's, leaves the others alone. Meshes may be shared between calls. The
// returned reference outlives the local `object`, so it counts on the object being kept alive
// elsewhere.
GameObject& Thing(const std::string& name, std::shared_ptr<Mesh> mesh, const std::string& shader, glm::vec4 color,
                  Vector3 position, Vector3 scale, Vector3 euler = {0, 0, 0}) {
    auto object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    object->transform().SetEulerAngles(euler);
    object->AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
    auto material = Material::Create(Shader::Find(shader));
    material->SetVector("_BaseColor", color);
    object->AddComponent<MeshRenderer>().sharedMaterial = material;
    return *object;
}

// Fills the current engine with objects, renderer features and a volume. It must run while an
// engine exists, and main calls it once, since a second call would add everything again.
void BuildScene(int width, int height) {
    using ZentFrame::Common::Geometry;
    using ZentFrame::Common::ZentGeometry;
    // One cube mesh serves the three boxes and the bar; their sizes come from the scale alone.
    auto cube = PrimitiveMeshes::Cube();
    Thing("floor", ZentGeometry::CreatePrimitiveMesh(Geometry::Quad), "Platform/Lit", {0.35f, 0.38f, 0.42f, 1},
          {0, 0, 4}, {12, 12, 1}, {90, 0, 0});  // the quad faces -z; turned to face up
    // Each box has a y of half its height scale (0.5 for 1, 0.75 for 1.5, 0.4 for 0.8), so a cube
    // of side 1 around its centre stands on the floor at y 0.
    Thing("red box", cube, "Platform/Lit", {0.9f, 0.25f, 0.2f, 1}, {-1.4f, 0.5f, 4.5f}, {1, 1, 1}, {0, 30, 0});
    Thing("green box", cube, "Platform/Lit", {0.2f, 0.8f, 0.35f, 1}, {0.2f, 0.75f, 6}, {1.2f, 1.5f, 1.2f}, {0, -20, 0});
    Thing("blue box", cube, "Platform/Lit", {0.25f, 0.4f, 0.95f, 1}, {1.6f, 0.4f, 3.8f}, {0.8f, 0.8f, 0.8f}, {0, 10, 0});
    // The colour exceeds 1 in all three channels, above the bloom threshold of 1.0 set below,
    // while no box colour goes beyond 0.95. Lowering it under 1 would weaken or remove the glow.
    Thing("glowing bar", cube, "Platform/Lit", {3.0f, 2.6f, 1.2f, 1}, {0, 2.6f, 7}, {4, 0.2f, 0.2f});
    // The panel stands at z 2.6, between the camera at z -2.5 and the nearest box centre at z 3.8,
    // so that there is something behind it to refract.
    auto& glass = Thing("glass", ZentGeometry::CreatePrimitiveMesh(Geometry::Quad), "Platform/Refraction",
                        {0.8f, 0.95f, 1.0f, 1}, {-0.6f, 1.0f, 2.6f}, {1.2f, 1.8f, 1});
    // Thing has just added the MeshRenderer, so the component is there to be dereferenced.
    glass.GetComponent<MeshRenderer>()->sharedMaterial->SetFloat("_Distance", 0.05f);

    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 2.2f, -2.5f});
    // LookAt works from the current position, so the position is set first. The target is 1.4
    // lower and 7.5 further along z, which tilts the view down by about 11 degrees.
    cameraObject->transform().LookAt({0, 0.8f, 5});
    auto& camera = cameraObject->AddComponent<Camera>();
    // The same width and height go into the device profile in main; keep the two alike so that
    // camera and screen agree in size and shape.
    camera.SetPixelSize(width, height);
    camera.backgroundColor = {0.10f, 0.12f, 0.20f, 1};

    // These two features belong to the pipeline's default renderer, unlike the three effects
    // below, which are components of the camera object.
    auto& renderer = RenderPipeline::Current().defaultRenderer();
    renderer.AddFeature<ZentFrame::Rendering::RendererFeature::GrabTextureFeature>();
    renderer.AddFeature<ZentFrame::Rendering::RendererFeature::RefractionFeature>();

    auto& volume = GameObject::Create("Global Volume")->AddComponent<Volume>();
    Bloom& bloom = volume.sharedProfile->Add<Bloom>();
    bloom.intensity.Override(0.8f);
    bloom.threshold.Override(1.0f);
    bloom.tint.Override({1.0f, 0.8f, 0.6f, 1});

    using namespace ZentFrame::Rendering::EffectPost;
    cameraObject->AddComponent<BlurCapturePost>();
    auto& radial = cameraObject->AddComponent<RadialBlurPost>();
    radial.intensity = 0.12f;
    radial.iterations = 6;
    auto& dispersion = cameraObject->AddComponent<RgbDispersionPost>();
    dispersion.direction = 0.125f;
    dispersion.intensity = 0.06f;
}

// The defaults are repeated as words in Usage, so a change here needs one there too.
struct RenderOptions {
    std::filesystem::path out = std::filesystem::temp_directory_path() / "render-scene.png";
    int width = 360;
    int height = 640;
};

constexpr const char* Usage = R"(RenderScene: renders the sample scene once and writes it as a PNG image.

  RenderScene [--out=FILE] [--width=N] [--height=N]
  RenderScene FILE [WIDTH [HEIGHT]]

  --out=FILE     the image (default: render-scene.png in the system's temporary folder);
                 its folder must exist
  --width=N      image width in pixels, 1 to 8192 (default 360)
  --height=N     image height in pixels, 1 to 8192 (default 640)
  -h, --help     this text          --version   the program's version
Every option with a value may also be given as two words (--out FILE). The file gets the
usual mode of a new file (0644 under a umask of 022).
)";

// Bounds both sides in both argument forms. A value up to 8192 fits an int, so the casts from 64
// bits lose nothing. Usage states the same limit in its text.
constexpr std::int64_t MaxSide = 8192;

// The first word alone decides the form: one without a leading dash is the file name. "a.png 800
// 600" gives 800x600 and "a.png 800" gives 800x640. In this form the second word is read as WIDTH,
// even if it looks like an option. Bad input is thrown as a UsageError, which main turns into exit
// code 2.
RenderOptions ParseOptions(const std::vector<std::string>& args) {
    RenderOptions options;
    if (!args.empty() && !args.front().starts_with("-")) {
        // The short form: FILE [WIDTH [HEIGHT]].
        if (args.size() > 3) throw AppCommandLine::UsageError("unexpected argument \"" + args[3] + "\"");
        options.out = args[0];
        if (args.size() > 1) options.width = static_cast<int>(AppCommandLine::ParseInteger(args[1], "WIDTH", 1, MaxSide));
        if (args.size() > 2)
            options.height = static_cast<int>(AppCommandLine::ParseInteger(args[2], "HEIGHT", 1, MaxSide));
        return options;
    }
    // The long form also covers an empty command line: the loop then finds no argument and the
    // defaults are returned.
    AppCommandLine::CommandLineArguments words(args);
    while (const auto argument = words.Next()) {
        if (argument->name == "out")
            options.out = argument->Required();
        else if (argument->name == "width")
            options.width = static_cast<int>(argument->Integer(1, MaxSide));
        else if (argument->name == "height")
            options.height = static_cast<int>(argument->Integer(1, MaxSide));
        else
            throw AppCommandLine::UsageError("unknown option --" + argument->name);
    }
    return options;
}

}  // namespace

// Exit codes: 0 for an image written or an information text printed, 1 when the folder is missing
// or rendering or writing fails, 2 for wrong arguments.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help and version are answered before ParseOptions runs, so other words on the line are not
    // checked in that case.
    switch (AppCommandLine::FindInfoRequest(args)) {
        case AppCommandLine::InfoRequest::Help: std::fputs(Usage, stdout); return 0;
        case AppCommandLine::InfoRequest::Version:
            std::fputs(AppCommandLine::VersionLine("RenderScene").c_str(), stdout);
            return 0;
        case AppCommandLine::InfoRequest::None: break;
    }
    RenderOptions options;
    try {
        options = ParseOptions(args);
    } catch (const AppCommandLine::UsageError& error) {
        std::fputs(AppCommandLine::UsageLine("RenderScene", error.what()).c_str(), stderr);
        return 2;
    }
    // A mistyped folder is the user's to fix: making it would hide the typo.
    const std::filesystem::path folder = options.out.has_parent_path() ? options.out.parent_path() : ".";
    // Checked before the engine is built, so a wrong path fails early. A bare "a.png" has no
    // parent path, and the current folder is checked instead.
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "RenderScene: no folder %s for the image (create it first)\n", folder.c_str());
        return 1;
    }
    const int width = options.width;
    const int height = options.height;
    const std::string out = options.out.string();
    try {
        auto profile = Platform::App::DeviceProfile::Defaults();
        // The size enters the profile before the engine is constructed, so the engine starts with
        // it already set.
        profile.screenWidth = width;
        profile.screenHeight = height;
        Platform::App::Application::SetProfile(profile);
        // The engine is local to this block; the scene is built, rendered and written out while it
        // is alive.
        Platform::Engine::Engine engine;
        BuildScene(width, height);
        // A single step of a sixtieth of a second produces the one frame that is saved.
        engine.Step(1.0f / 60.0f);
        const auto* camera = Camera::main();
        // Both the camera and its image may be null; they are tested before the image is
        // dereferenced for writing.
        if (!camera || !camera->OutputImage()) {
            std::fprintf(stderr, "RenderScene: the camera rendered nothing\n");
            return 1;
        }
        WritePng(*camera->OutputImage(), out);
        // Reached only when WritePng has returned without throwing, so scripts can take this line
        // as success.
        std::printf("wrote %s (%dx%d)\n", out.c_str(), width, height);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "RenderScene: %s\n", error.what());
        return 1;
    }
}
