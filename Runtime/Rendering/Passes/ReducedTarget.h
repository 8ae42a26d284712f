#pragma once
// The camera's target description divided by a resolution scale (integer
// division, each side at least 1), single-sampled and without depth.

#include "Platform/Render/RenderTargetDescriptor.h"
#include "Runtime/_Common/ZentConst.h"

namespace ZentFrame::Rendering::RenderPass {

inline Platform::Render::RenderTargetDescriptor ReducedTarget(Platform::Render::RenderTargetDescriptor descriptor,
                                                               Common::ZentConst::ResolutionScale scale) {
    const int divisor = Common::ZentConst::Divisor(scale);
    descriptor.msaaSamples = 1;
    descriptor.depthBufferBits = 0;
    descriptor.width = descriptor.width / divisor > 0 ? descriptor.width / divisor : 1;
    descriptor.height = descriptor.height / divisor > 0 ? descriptor.height / divisor : 1;
    return descriptor;
}

}  // namespace ZentFrame::Rendering::RenderPass
