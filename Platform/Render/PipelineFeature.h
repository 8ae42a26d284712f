#pragma once
// A renderer feature: created when added to a renderer, asked once per camera
// to enqueue its passes, disposed with the renderer (or when removed).

#include <string>

#include "Platform/Render/RenderingData.h"

namespace Platform::Render {

class CameraRenderer;

class PipelineFeature {
public:
    virtual ~PipelineFeature() = default;

    std::string name;
    bool isActive = true;

    virtual void Create() = 0;
    virtual void AddPasses(CameraRenderer& renderer, RenderingData& renderingData) = 0;
    virtual void Dispose() {}
};

}  // namespace Platform::Render
