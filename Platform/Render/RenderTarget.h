#pragma once
// RenderTarget: a named render target. It holds a texture made from a descriptor
// until Release(); the handle itself stays usable afterwards with no texture,
// so code that only borrows it can still ask HasTexture().
//
// Handles are shared (std::shared_ptr): recorded commands keep the handles
// they name, and resolve the texture when they execute.
//
// ReallocateIfNeeded makes `handle` hold a texture for `descriptor` with the
// given sampling settings, creating the handle when it is empty and replacing
// its texture only when something differs (size, format, samples, depth,
// mips, filter, wrap, aniso, bias or name). AllocatedCount() counts the
// targets that hold a texture, process-wide.

#include <atomic>
#include <memory>
#include <string>

#include "Platform/Render/RenderTargetDescriptor.h"
#include "Platform/Render/Texture.h"

namespace Platform::Render {

struct RenderTargetSettings {
    FilterMode filterMode = FilterMode::Point;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;
    float mipMapBias = 0.0f;
    std::string name;

    bool operator==(const RenderTargetSettings&) const = default;
};

class RenderTarget {
public:
    RenderTarget(const RenderTargetDescriptor& descriptor, RenderTargetSettings settings);
    // Wraps an existing texture (a camera output, an imported image); Release forgets it.
    RenderTarget(std::shared_ptr<Texture> texture, std::string name);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    const std::string& name() const { return settings_.name; }
    bool HasTexture() const { return texture_ != nullptr; }
    // The texture, or nullptr once released.
    const std::shared_ptr<Texture>& rt() const { return texture_; }
    const RenderTargetDescriptor& descriptor() const { return descriptor_; }
    const RenderTargetSettings& settings() const { return settings_; }

    void Release();

    // Lets a renderer exchange what two of its buffers hold.
    void SwapTextureWith(RenderTarget& other);

    static long AllocatedCount() { return allocated_.load(); }

private:
    std::shared_ptr<Texture> texture_;
    RenderTargetDescriptor descriptor_;
    RenderTargetSettings settings_;
    bool counted_ = false;
    inline static std::atomic<long> allocated_{0};
};

std::shared_ptr<RenderTarget> AllocateRenderTarget(const RenderTargetDescriptor& descriptor, RenderTargetSettings settings);

// True when it (re)allocated.
bool ReallocateIfNeeded(std::shared_ptr<RenderTarget>& handle, const RenderTargetDescriptor& descriptor,
                        const RenderTargetSettings& settings);

}  // namespace Platform::Render
