#pragma once
// Conversions between user-interface world positions and the screen. With a
// camera (a canvas rendered by a camera) the camera projects the point; with
// none (an overlay canvas, whose world units are screen pixels) the point's
// x and y are its screen position.

#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"

namespace Platform::Render {
class Camera;
}

namespace Platform::UI {

class UISpace {
public:
    static Math::Vector2 WorldToScreenPoint(const Render::Camera* camera, const Math::Vector3& worldPoint);
};

}  // namespace Platform::UI
