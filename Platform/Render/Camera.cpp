/*
 * Gives a scene object a view: its transform supplies the view matrix, and its fields the
 * projection. Pixel size, aspect and renderer each use the camera's own setting when there is one
 * and otherwise fall back to the screen, the pixel size or the pipeline's default. The point
 * conversions pass through viewport space, where x and y run from 0 to 1 across the image and z is
 * the distance in front of the camera.
 */
#include "Platform/Render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Json/JsonFields.h"
#include "Platform/Render/RenderPipeline.h"
#include "Platform/Render/SceneFields.h"

namespace Platform::Render {

Camera* Camera::main() {
    // With several enabled cameras tagged "MainCamera", the first one the search yields wins;
    // depth plays no part.
    for (const auto& camera : Engine::FindObjectsOfType<Camera>()) {
        if (camera && camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) {
            return camera.Get();
        }
    }
    return nullptr;
}

void Camera::Awake() { RenderPipeline::Current(); }

void Camera::Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext&) {
    using SceneFields::Read;
    Read(fields, "Camera", "orthographic", orthographic);
    Read(fields, "Camera", "orthographicSize", orthographicSize);
    Read(fields, "Camera", "fieldOfView", fieldOfView);
    Read(fields, "Camera", "nearClipPlane", nearClipPlane);
    Read(fields, "Camera", "farClipPlane", farClipPlane);
    Read(fields, "Camera", "depth", depth);
    Read(fields, "Camera", "cullingMask", cullingMask);
    Read(fields, "Camera", "backgroundColor", backgroundColor);
    Read(fields, "Camera", "cameraType", cameraType);
    // Only a scene that gives a pixel size fixes it; without one the camera goes on following the
    // screen. SetPixelSize is used so that negative values are clamped here too.
    if (Json::JsonFields::Present(fields, "pixelSize")) {
        glm::ivec2 size(0);
        Read(fields, "Camera", "pixelSize", size);
        SetPixelSize(size.x, size.y);
    }
}

int Camera::pixelWidth() const { return pixelSize_ ? pixelSize_->first : App::Application::screenWidth(); }
int Camera::pixelHeight() const { return pixelSize_ ? pixelSize_->second : App::Application::screenHeight(); }

// Zero is kept as a real size and does not bring back the screen size.
void Camera::SetPixelSize(int width, int height) { pixelSize_ = std::make_pair(std::max(0, width), std::max(0, height)); }

// An explicit aspect wins over the pixel size. Otherwise 1920 by 1080 gives about 1.78, and a
// height of 0 gives 1 instead of a division by zero.
float Camera::aspect() const {
    if (aspect_) return *aspect_;
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

CameraRenderer& Camera::renderer() const {
    return renderer_ ? *renderer_ : Engine::Engine::Current().Service<RenderPipeline>().defaultRenderer();
}

Math::Matrix4x4 Camera::worldToCameraMatrix() const { return gameObject().transform().WorldToViewMatrix(); }
Math::Matrix4x4 Camera::cameraToWorldMatrix() const { return gameObject().transform().ViewToWorldMatrix(); }

Math::Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height: 5 with an aspect of 2 shows 20 by 10 world
        // units.
        const float h = orthographicSize;
        const float w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Math::Vector3 Camera::WorldToViewportPoint(const Math::Vector3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // Under perspective, w is 0 for a point level with the camera, which has no projection;
    // skipping the division keeps the result finite.
    const glm::vec2 ndc = clip.w != 0.0f ? glm::vec2(clip) / clip.w : glm::vec2(clip);
    // The camera looks along negative z in view space, so -view.z is positive in front and
    // negative behind. ViewportToWorldPoint needs this distance, not the projected depth, to undo
    // the conversion.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

// Undoes WorldToViewportPoint by rebuilding the view-space point from the camera's fields, with no
// matrix inverted. It has to stay in step with projectionMatrix.
Math::Vector3 Camera::ViewportToWorldPoint(const Math::Vector3& viewport) const {
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    glm::vec3 view;
    if (orthographic) {
        view = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, -viewport.z};
    } else {
        // Half the visible height at that distance. With a 90 degree field of view, z = 10 and
        // aspect 2, it is 10, so the viewport's right edge lies at x = 20. At z = 0 every
        // perspective point falls on the camera's position.
        const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * viewport.z;
        view = {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, -viewport.z};
    }
    return Math::Matrices::MultiplyPoint3x4(cameraToWorldMatrix(), view);
}

Math::Vector3 Camera::ScreenToViewportPoint(const Math::Vector3& screen) const {
    // The lower bound of 1 avoids dividing by zero when the camera has an empty pixel size.
    return {screen.x / static_cast<float>(std::max(1, pixelWidth())), screen.y / static_cast<float>(std::max(1, pixelHeight())),
            screen.z};
}

Math::Vector3 Camera::ViewportToScreenPoint(const Math::Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Math::Vector3 Camera::WorldToScreenPoint(const Math::Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// screen.z must hold the distance in front of the camera, as WorldToScreenPoint returns it.
Math::Vector3 Camera::ScreenToWorldPoint(const Math::Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace Platform::Render
