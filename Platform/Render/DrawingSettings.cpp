/*
 * Fills a DrawingSettings from the caller's tags and sorting, and from the pose of the camera in
 * the rendering data.
 */
#include "Platform/Render/DrawingSettings.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/RenderingData.h"

namespace Platform::Render {

DrawingSettings CreateDrawingSettings(std::vector<PassTag> passTags, const RenderingData& renderingData,
                                      unsigned sortingCriteria) {
    DrawingSettings settings;
    settings.passTags = std::move(passTags);
    settings.sortingCriteria = sortingCriteria;
    // Without a camera the defaults stay: position at the origin and forward along +Z. The pose is
    // copied, so later camera movement does not reach these settings.
    if (const Camera* camera = renderingData.cameraData.camera) {
        const auto& transform = camera->gameObject().transform();
        settings.cameraPosition = transform.Position();
        settings.cameraForward = transform.Forward();
    }
    return settings;
}

}  // namespace Platform::Render
