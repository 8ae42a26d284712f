// Renders the sample scene once and writes it to a PNG file:
//
//   RenderScene [out.png] [width] [height]     (default render-scene.png 360 640)
//
// The scene: a floor, three lit boxes, a refracting glass panel in front of
// them, a bright emissive bar that the bloom picks up, and a main camera with
// the blur-capture, radial-blur and colour-dispersion effects.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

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

void BuildScene(int width, int height) {
    using ZentFrame::Common::Geometry;
    using ZentFrame::Common::ZentGeometry;
    auto cube = PrimitiveMeshes::Cube();
    Thing("floor", ZentGeometry::CreatePrimitiveMesh(Geometry::Quad), "Platform/Lit", {0.35f, 0.38f, 0.42f, 1},
          {0, 0, 4}, {12, 12, 1}, {90, 0, 0});  // the quad faces -z; turned to face up
    Thing("red box", cube, "Platform/Lit", {0.9f, 0.25f, 0.2f, 1}, {-1.4f, 0.5f, 4.5f}, {1, 1, 1}, {0, 30, 0});
    Thing("green box", cube, "Platform/Lit", {0.2f, 0.8f, 0.35f, 1}, {0.2f, 0.75f, 6}, {1.2f, 1.5f, 1.2f}, {0, -20, 0});
    Thing("blue box", cube, "Platform/Lit", {0.25f, 0.4f, 0.95f, 1}, {1.6f, 0.4f, 3.8f}, {0.8f, 0.8f, 0.8f}, {0, 10, 0});
    Thing("glowing bar", cube, "Platform/Lit", {3.0f, 2.6f, 1.2f, 1}, {0, 2.6f, 7}, {4, 0.2f, 0.2f});
    auto& glass = Thing("glass", ZentGeometry::CreatePrimitiveMesh(Geometry::Quad), "Platform/Refraction",
                        {0.8f, 0.95f, 1.0f, 1}, {-0.6f, 1.0f, 2.6f}, {1.2f, 1.8f, 1});
    glass.GetComponent<MeshRenderer>()->sharedMaterial->SetFloat("_Distance", 0.05f);

    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 2.2f, -2.5f});
    cameraObject->transform().LookAt({0, 0.8f, 5});
    auto& camera = cameraObject->AddComponent<Camera>();
    camera.SetPixelSize(width, height);
    camera.backgroundColor = {0.10f, 0.12f, 0.20f, 1};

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

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "render-scene.png";
    const int width = argc > 2 ? std::atoi(argv[2]) : 360;
    const int height = argc > 3 ? std::atoi(argv[3]) : 640;
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "RenderScene: width and height must be between 1 and 8192\n");
        return 2;
    }
    try {
        auto profile = Platform::App::DeviceProfile::Defaults();
        profile.screenWidth = width;
        profile.screenHeight = height;
        Platform::App::Application::SetProfile(profile);
        Platform::Engine::Engine engine;
        BuildScene(width, height);
        engine.Step(1.0f / 60.0f);
        const auto* camera = Camera::main();
        if (!camera || !camera->OutputImage()) {
            std::fprintf(stderr, "RenderScene: the camera rendered nothing\n");
            return 1;
        }
        WritePng(*camera->OutputImage(), out);
        std::printf("wrote %s (%dx%d)\n", out.c_str(), width, height);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "RenderScene: %s\n", error.what());
        return 1;
    }
}
