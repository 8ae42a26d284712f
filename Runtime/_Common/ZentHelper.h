#pragma once
// Project paths, camera and user-interface alignment, picking and height
// sampling in the scene, a handler-registration test and safe destruction.
// The path operations are pure; the rest run on the engine's main thread.

#include <string>
#include <string_view>

#include "Platform/Engine/Delegate.h"
#include "Platform/Engine/Object.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"

namespace Platform::Render {
class Camera;
}
namespace Platform::UI {
class CanvasScaler;
}

namespace ZentFrame::Common {

class ZentHelper {
public:
    using Vector2 = Platform::Math::Vector2;
    using Vector3 = Platform::Math::Vector3;
    using Camera = Platform::Render::Camera;

    // From the first "Assets" on; std::out_of_range when there is none.
    static std::string GetAssetPath(std::string_view absolutePath);
    // Before the last "/"; std::out_of_range when there is none.
    static std::string GetFolderPath(std::string_view path);
    // After the last "/"; the whole path when there is none.
    static std::string GetAssetFile(std::string_view path);
    // The persistent data folder, "/", then path.
    static std::string GetAbsolutePath(std::string_view path);

    // Written only in a build with "PrintLog", with `digits` decimals.
    static void DebugPreciseVector3(const Vector3& vector, int digits);
    static void DebugPreciseFloat(float value, int digits);

    // Where the screen point (pixels) looks onto the plane y = horizontal.
    static Vector3 ScreenToWorldPointOnHorizontal(const Vector2& ssPos, float horizontal, const Camera& camera);
    // The point of camera's view space, z in front of it, in the direction the
    // UI element at uiWorldPosition is shown on screen (through uiCamera, or none).
    static Vector3 AlignUiToCameraPosition(const Camera* uiCamera, const Vector3& uiWorldPosition,
                                           const Camera& camera, float z);
    // The world size, z in front of camera, of one reference pixel of the canvas.
    static float AlignUiToCameraScale(const Platform::UI::CanvasScaler& canvasScaler, const Camera& camera, float z);
    // ndc from -1 to 1 spans the camera's view at distance z.
    static Vector3 NDCToWorldPositionWithoutZ(const Camera& camera, const Vector2& ndc, float z);
    // The highest hit straight down from y = 100000 over (x, z); 0 with no hit.
    static float SampleHeight(const Vector2& xzPos);

    // Whether source holds a handler with target's method on target's very object.
    template <class Signature>
    static bool DelegateHandlerRegistered(const Platform::Engine::Delegate<Signature>* source,
                                          const typename Platform::Engine::Delegate<Signature>::Handler& target) {
        if (!source) return false;
        for (const auto& entry : source->Handlers()) {
            if (entry.Method() == target.Method() && entry.Target() == target.Target()) return true;
        }
        return false;
    }

    // Nothing for none or a destroyed object; deferred while playing, at once in edit mode.
    static void SafeDestroy(Platform::Engine::Object* object);
};

}  // namespace ZentFrame::Common
