#pragma once
// RTHandle: a named render target. It holds a texture made from a descriptor
// until Release(); the handle itself stays usable afterwards with no texture,
// so code that only borrows it can still ask HasTexture().
//
// Handles are shared (std::shared_ptr): recorded commands keep the handles
// they name, and resolve the texture when they execute.
//
// ReAllocateIfNeeded makes `handle` hold a texture for `descriptor` with the
// given sampling settings, creating the handle when it is empty and replacing
// its texture only when something differs (size, format, samples, depth,
// mips, filter, wrap, aniso, bias or name). AllocatedCount() counts the
// targets that hold a texture, process-wide.

#include <atomic>
#include <memory>
#include <string>

#include "Platform/Render/RenderTextureDescriptor.h"
#include "Platform/Render/Texture.h"

namespace Platform::Render {

struct RTHandleSettings {
    FilterMode filterMode = FilterMode::Point;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;
    float mipMapBias = 0.0f;
    std::string name;

    bool operator==(const RTHandleSettings&) const = default;
};

class RTHandle {
public:
    RTHandle(const RenderTextureDescriptor& descriptor, RTHandleSettings settings);
    // Wraps an existing texture (a camera output, an imported image); Release forgets it.
    RTHandle(std::shared_ptr<Texture> texture, std::string name);
    ~RTHandle();
    RTHandle(const RTHandle&) = delete;
    RTHandle& operator=(const RTHandle&) = delete;

    const std::string& name() const { return settings_.name; }
    bool HasTexture() const { return texture_ != nullptr; }
    // The texture, or nullptr once released.
    const std::shared_ptr<Texture>& rt() const { return texture_; }
    const RenderTextureDescriptor& descriptor() const { return descriptor_; }
    const RTHandleSettings& settings() const { return settings_; }

    void Release();

    // Lets a renderer exchange what two of its buffers hold.
    void SwapTextureWith(RTHandle& other);

    static long AllocatedCount() { return allocated_.load(); }

private:
    std::shared_ptr<Texture> texture_;
    RenderTextureDescriptor descriptor_;
    RTHandleSettings settings_;
    bool counted_ = false;
    inline static std::atomic<long> allocated_{0};
};

std::shared_ptr<RTHandle> AllocRTHandle(const RenderTextureDescriptor& descriptor, RTHandleSettings settings);

// True when it (re)allocated.
bool ReAllocateIfNeeded(std::shared_ptr<RTHandle>& handle, const RenderTextureDescriptor& descriptor,
                        const RTHandleSettings& settings);

}  // namespace Platform::Render
