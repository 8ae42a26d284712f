#pragma once
// What a render target is made of: size, format, multisampling, depth and mips.

#include "Platform/Render/TextureFormat.h"

namespace Platform::Render {

struct RenderTargetDescriptor {
    int width = 1;
    int height = 1;
    TextureFormat colorFormat = TextureFormat::ARGB32;
    int msaaSamples = 1;
    int depthBufferBits = 0;
    bool useMipMap = false;
    bool autoGenerateMips = true;
    int mipCount = 1;

    bool operator==(const RenderTargetDescriptor&) const = default;
};

}  // namespace Platform::Render
