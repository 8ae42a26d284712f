/*
 * Cuts asset paths, converts between screen, view and world positions, samples heights and
 * destroys engine objects. The methods that align to a perspective view share HalfHeightAt, half
 * the view's height at a given distance, and scale their results from it. Picking on a horizontal
 * plane builds a ray here and leaves the intersection to ZentMath. Nothing is cached: camera,
 * screen and engine state are read at each call.
 */
#include "Runtime/_Common/ZentHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <glm/trigonometric.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Math/Matrix4x4.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Render/Camera.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/UISpace.h"
#include "Runtime/_Common/ZentConst.h"
#include "Runtime/_Common/ZentDebug.h"
#include "Runtime/_Common/ZentMath.h"

namespace ZentFrame::Common {

using Vector2 = ZentHelper::Vector2;
using Vector3 = ZentHelper::Vector3;

std::string ZentHelper::GetAssetPath(std::string_view absolutePath) {
    const auto at = absolutePath.find("Assets");
    if (at == std::string_view::npos) throw std::out_of_range("path has no \"Assets\": " + std::string(absolutePath));
    return std::string(absolutePath.substr(at));
}

// Only "/" counts as a separator, so a path with backslashes must go through
// ZentExtension::ForPath first. "/a.png" gives an empty folder.
std::string ZentHelper::GetFolderPath(std::string_view path) {
    const auto at = path.rfind('/');
    if (at == std::string_view::npos) throw std::out_of_range("path has no \"/\": " + std::string(path));
    return std::string(path.substr(0, at));
}

std::string ZentHelper::GetAssetFile(std::string_view path) {
    const auto at = path.rfind('/');
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string ZentHelper::GetAbsolutePath(std::string_view path) {
    return Platform::App::Application::persistentDataPath().string() + "/" + std::string(path);
}

namespace {
[[maybe_unused]] std::string Fixed(float value, int digits) {
    // The longest finite float needs 62 characters: a sign, 39 digits, the point, 20 decimals and
    // the closing zero. Raising the clamp on digits means enlarging this buffer.
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", std::clamp(digits, 0, 20), static_cast<double>(value));
    return text.data();
}

// fieldOfView is the full vertical angle in degrees, hence the half and the conversion to radians:
// 90 degrees at z = 5 gives tan(45 degrees) * 5 = 5.
float HalfHeightAt(const Platform::Render::Camera& camera, float z) {
    return std::tan(camera.fieldOfView * 0.5f * glm::pi<float>() / 180.0f) * z;
}
}  // namespace

void ZentHelper::DebugPreciseVector3([[maybe_unused]] const Vector3& vector, [[maybe_unused]] int digits) {
    ZENT_LOG("(" + Fixed(vector.x, digits) + ", " + Fixed(vector.y, digits) + ", " + Fixed(vector.z, digits) + ")");
}

void ZentHelper::DebugPreciseFloat([[maybe_unused]] float value, [[maybe_unused]] int digits) {
    ZENT_LOG(Fixed(value, digits));
}

Vector3 ZentHelper::ScreenToWorldPointOnHorizontal(const Vector2& ssPos, float horizontal, const Camera& camera) {
    const auto& transform = camera.gameObject().transform();
    // Orthographic rays are parallel: each starts at its pixel's own world point and follows the
    // camera's forward direction. Perspective rays share the camera's position and differ in
    // direction.
    if (camera.orthographic) {
        const Vector3 start = camera.ScreenToWorldPoint({ssPos.x, ssPos.y, 0.0f});
        return ZentMath::GetIntersectionBetweenVectorAndHorizontalPlane(start, transform.Forward(), horizontal);
    }
    const Vector3 position = transform.Position();
    const Vector3 towards = camera.ScreenToWorldPoint({ssPos.x, ssPos.y, 0.01f}) - position;
    const float length = glm::length(towards);
    const Vector3 direction = length > 1e-5f ? towards / length : Vector3(0.0f);
    return ZentMath::GetIntersectionBetweenVectorAndHorizontalPlane(position, direction, horizontal);
}

Vector3 ZentHelper::AlignUiToCameraPosition(const Camera* uiCamera, const Vector3& uiWorldPosition,
                                            const Camera& camera, float z) {
    const Vector2 screen = Platform::UI::UISpace::WorldToScreenPoint(uiCamera, uiWorldPosition);
    const float h = HalfHeightAt(camera, z);
    const float screenHeight = static_cast<float>(Platform::App::Application::screenHeight());
    const float aspect = camera.aspect();
    // Pixels are first mapped to -1 to 1: with aspect 2, height 1000 and x = 1500, 3000 / 2000 - 1
    // = 0.5. View space looks along negative z, hence -z.
    return {h * aspect * (2.0f * screen.x / (aspect * screenHeight) - 1.0f), h * (2.0f * screen.y / screenHeight - 1.0f),
            -z};
}

float ZentHelper::AlignUiToCameraScale(const Platform::UI::CanvasScaler& canvasScaler, const Camera& camera, float z) {
    const float m = std::clamp(canvasScaler.matchWidthOrHeight, 0.0f, 1.0f);
    const Vector2 reference = canvasScaler.referenceResolution;
    const float aspect = camera.aspect();
    // A match of 0 gives view width over reference width, 1 gives view height over reference
    // height; in between, numerator and denominator are blended separately. With h = 5, aspect 2,
    // match 0 and a reference width of 2000, the result is 20 / 2000 = 0.01.
    return 2.0f * HalfHeightAt(camera, z) * (aspect + (1.0f - aspect) * m) /
           (reference.x + (reference.y - reference.x) * m);
}

Vector3 ZentHelper::NDCToWorldPositionWithoutZ(const Camera& camera, const Vector2& ndc, float z) {
    const float h = HalfHeightAt(camera, z);
    const Vector3 view(ndc.x * h * camera.aspect(), ndc.y * h, -z);
    return Platform::Math::Matrices::MultiplyPoint3x4(camera.cameraToWorldMatrix(), view);
}

float ZentHelper::SampleHeight(const Vector2& xzPos) {
    // At most ten hits are compared. The loop below looks for the maximum, so it relies on no
    // order among them.
    std::array<Platform::Physics::RaycastHit, 10> hits;
    const Platform::Physics::Ray ray({xzPos.x, ZentConst::ValueDefine::HIGHEST_Y, xzPos.y}, {0.0f, -1.0f, 0.0f});
    const int count = Platform::Physics::Physics::RaycastInto(ray, hits);
    if (count == 0) return 0.0f;
    float highest = hits[0].point.y;
    for (int i = 1; i < count; ++i) highest = std::max(highest, hits[static_cast<std::size_t>(i)].point.y);
    return highest;
}

void ZentHelper::SafeDestroy(Platform::Engine::Object* object) {
    if (!object || !object->IsAlive()) return;
    // Without a current engine the object is destroyed at once, as in edit mode.
    const auto* engine = Platform::Engine::Engine::CurrentOrNull();
    if (engine && engine->IsPlaying()) {
        Platform::Engine::Destroy(*object);
    } else {
        Platform::Engine::DestroyImmediate(*object);
    }
}

}  // namespace ZentFrame::Common
