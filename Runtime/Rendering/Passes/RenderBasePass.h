#pragma once
// Base of the framework's render passes. Each pass owns one pooled command
// buffer for its life (returned by Dispose), is profiled under its class
// name, and runs only for game and scene-view cameras:
//
//   set-up:  SetupMaterial, then DoCameraSetup
//   execute: skip a camera whose colour target has no texture (a preview
//            camera excepted), clear the buffer, DoExecute inside a profiling
//            scope (closed also when DoExecute throws), submit the buffer
//
// Dispose returns the buffer once and always calls DoDispose. A pass that is
// destroyed without Dispose still gives its buffer back.

#include <memory>
#include <string>

#include "Platform/Render/CommandBuffer.h"
#include "Platform/Render/ProfilingScope.h"
#include "Platform/Render/RenderingData.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/PipelinePass.h"

namespace ZentFrame::Rendering::RenderPass {

class RenderBasePass : public Platform::Render::PipelinePass {
public:
    ~RenderBasePass() override;
    RenderBasePass(const RenderBasePass&) = delete;
    RenderBasePass& operator=(const RenderBasePass&) = delete;

    void SetUpForCamera(Platform::Render::CommandBuffer& buffer,
                       const Platform::Render::RenderingData& renderingData) final;
    void Execute(Platform::Render::RenderContext& context,
                 Platform::Render::RenderingData& renderingData) final;

    void Dispose();

    // Whether the pass still holds its pooled buffer.
    bool HoldsCommandBuffer() const { return _cmd != nullptr; }
    const std::string& ProfilingName() const { return _profilingSampler.name(); }

protected:
    // `className`: the concrete class's name, which the profiler shows.
    explicit RenderBasePass(std::string className);

    virtual bool IsSupported(const Platform::Render::RenderingData& renderingData);
    virtual void SetupMaterial() {}
    virtual void DoCameraSetup(const Platform::Render::RenderingData&) {}
    virtual void DoExecute(Platform::Render::RenderContext&, Platform::Render::RenderingData&) {}
    virtual void DoDispose() {}

    std::shared_ptr<Platform::Render::CommandBuffer> _cmd;
    Platform::Render::ProfilingSampler _profilingSampler;
};

}  // namespace ZentFrame::Rendering::RenderPass
