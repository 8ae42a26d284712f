#pragma once
// What the renderer knows about the camera it is rendering: handed to every
// pass's set-up and execute steps.

#include <vector>

#include <glm/mat4x4.hpp>

#include "Platform/Render/CameraType.h"
#include "Platform/Render/RenderTargetDescriptor.h"

namespace Platform::Render {

class Camera;
class MeshRenderer;
class CameraRenderer;

struct CameraData {
    Camera* camera = nullptr;
    CameraType cameraType = CameraType::Game;
    CameraRenderer* renderer = nullptr;
    // The camera's colour target: its pixel size and format.
    RenderTargetDescriptor cameraTargetDescriptor;
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};
};

// The renderers the camera can see this frame (its culling mask against their layers).
struct CullingResults {
    std::vector<MeshRenderer*> visibleRenderers;
};

struct RenderingData {
    CameraData cameraData;
    CullingResults cullResults;
};

}  // namespace Platform::Render
