/*
 * Maps a world point to the screen, through the camera when there is one.
 */
#include "Platform/UI/UISpace.h"

#include "Platform/Render/Camera.h"

namespace Platform::UI {

Math::Vector2 UISpace::WorldToScreenPoint(const Render::Camera* camera, const Math::Vector3& worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Math::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // The projected z is dropped; callers get a position only.
    return {screen.x, screen.y};
}

}  // namespace Platform::UI
