#pragma once
// Camera: renders the scene from its object's transform (looking along the
// transform's Forward()) into its colour output each frame, through its
// renderer (the pipeline's default unless one is set).
//
// Pixel size defaults to the screen size (Application::screenWidth/Height);
// aspect is width over height unless set. Screen points are in pixels from
// the bottom-left corner; viewport points in 0..1; the z of a screen or
// viewport point is the distance in front of the camera along its forward.
// A camera with a pixel size of 0 renders no colour image (its target has no
// texture).
//
// main(): the first enabled camera (in the engine's search order) whose
// object carries the tag "MainCamera"; nullptr when none.

#include <memory>
#include <optional>

#include <glm/vec4.hpp>

#include "Platform/Engine/Component.h"
#include "Platform/Math/Matrix4x4.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Render/CameraType.h"
#include "Platform/Render/Texture.h"

namespace Platform::Render {

class CameraRenderer;

class Camera : public Engine::Component {
public:
    CameraType cameraType = CameraType::Game;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras render in ascending depth
    int cullingMask = -1;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    static constexpr bool OnePerObject = true;
    bool RunInEditMode() const override { return true; }
    // Makes sure the engine renders cameras.
    void Awake() override;
    // Scene fields: orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane,
    // depth, cullingMask, backgroundColor [r, g, b, a], pixelSize [w, h], cameraType (1, 2, 4, 16).
    void Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) override;

    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int width, int height);
    void ResetPixelSize() { pixelSize_.reset(); }
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    // The renderer this camera renders through; the pipeline's default when none is set.
    CameraRenderer& renderer() const;
    void SetRenderer(std::shared_ptr<CameraRenderer> renderer) { renderer_ = std::move(renderer); }

    // What the camera showed at its last render; nullptr before the first one.
    const std::shared_ptr<Texture>& OutputImage() const { return output_; }
    void SetOutputImage(std::shared_ptr<Texture> image) { output_ = std::move(image); }

    Math::Matrix4x4 worldToCameraMatrix() const;
    Math::Matrix4x4 cameraToWorldMatrix() const;
    Math::Matrix4x4 projectionMatrix() const;

    Math::Vector3 WorldToScreenPoint(const Math::Vector3& world) const;
    Math::Vector3 ScreenToWorldPoint(const Math::Vector3& screen) const;
    Math::Vector3 WorldToViewportPoint(const Math::Vector3& world) const;
    Math::Vector3 ViewportToWorldPoint(const Math::Vector3& viewport) const;
    Math::Vector3 ScreenToViewportPoint(const Math::Vector3& screen) const;
    Math::Vector3 ViewportToScreenPoint(const Math::Vector3& viewport) const;

private:
    std::optional<std::pair<int, int>> pixelSize_;
    std::optional<float> aspect_;
    std::shared_ptr<CameraRenderer> renderer_;
    std::shared_ptr<Texture> output_;
};

}  // namespace Platform::Render
