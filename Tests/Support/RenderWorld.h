#pragma once
// A small world for render tests: an engine with its log captured, a screen
// size, cameras of a chosen pixel size, and a way to put a known image into
// a camera's colour before its passes run (ImageSource, at event 0).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/EngineCore.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/RenderPipeline.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/CameraRenderer.h"
#include "Platform/Render/PipelineFeature.h"

namespace TestSupport {

// Copies `image` into the camera colour at the start of the camera's passes.
class ImageSourcePass final : public Platform::Render::PipelinePass {
public:
    ImageSourcePass() { renderPassEvent = Platform::Render::PassEvent::BeforeRendering; }
    std::shared_ptr<Platform::Render::Texture> image;

    void Execute(Platform::Render::RenderContext& context,
                 Platform::Render::RenderingData& renderingData) override {
        if (!image) return;
        Platform::Render::CommandBuffer buffer("ImageSource");
        buffer.Blit(std::make_shared<Platform::Render::RenderTarget>(image, "ImageSource"),
                    renderingData.cameraData.renderer->CameraColor());
        context.Submit(buffer);
    }
};

class ImageSource final : public Platform::Render::PipelineFeature {
public:
    ImageSourcePass pass;
    void Create() override {}
    void AddPasses(Platform::Render::CameraRenderer& renderer, Platform::Render::RenderingData&) override {
        renderer.Enqueue(pass);
    }
};

class RenderWorld : public ::testing::Test {
protected:
    explicit RenderWorld(int screenWidth = 64, int screenHeight = 64) {
        auto profile = Platform::App::DeviceProfile::Defaults();
        profile.screenWidth = screenWidth;
        profile.screenHeight = screenHeight;
        Platform::App::Application::SetProfile(profile);
    }
    ~RenderWorld() override { Platform::App::Application::ResetProfile(); }

    Platform::Render::RenderPipeline& Pipeline() { return Platform::Render::RenderPipeline::Current(); }

    // A camera at the origin looking along +z.
    Platform::Render::Camera& MakeCamera(const std::string& name, int width, int height, bool mainCamera = true) {
        auto object = Platform::Engine::GameObject::Create(name);
        if (mainCamera) object->SetTag("MainCamera");
        auto& camera = object->AddComponent<Platform::Render::Camera>();
        camera.SetPixelSize(width, height);
        camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return camera;
    }

    // Every camera rendered with `image` as its starting colour.
    void ShowImage(std::shared_ptr<Platform::Render::Texture> image) {
        auto& renderer = Pipeline().defaultRenderer();
        if (!source_) source_ = &renderer.AddFeature<ImageSource>();
        source_->pass.image = std::move(image);
    }

    void Frame() { engine.Step(1.0f / 64.0f); }

public:
    static std::shared_ptr<Platform::Render::Texture> Image(int width, int height,
                                                            const std::function<glm::vec4(int, int)>& pixel) {
        auto image = std::make_shared<Platform::Render::Texture>(width, height,
                                                                Platform::Render::TextureFormat::ARGBFloat, "image");
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) image->SetPixel(x, y, pixel(x, y));
        }
        return image;
    }

protected:
    Platform::Engine::LogCapture log;
    Platform::Engine::Engine engine;
    ImageSource* source_ = nullptr;
};

}  // namespace TestSupport
