/*
 * Manages the textures behind render target handles and keeps the process-wide count of those
 * allocated here. A target either makes its own texture from a descriptor, which is counted, or
 * wraps an existing one, which is not. The counted_ flag records which, and Release and
 * SwapTextureWith keep it in step with the texture.
 */
#include "Platform/Render/RenderTarget.h"

#include <algorithm>
#include <utility>

namespace Platform::Render {

RenderTarget::RenderTarget(const RenderTargetDescriptor& descriptor, RenderTargetSettings settings)
    : descriptor_(descriptor), settings_(std::move(settings)) {
    // The texture is at least 1x1, while descriptor_ keeps the size as requested. A 0x0 request
    // thus still compares equal in ReallocateIfNeeded and is not reallocated on each call.
    texture_ = std::make_shared<Texture>(std::max(1, descriptor.width), std::max(1, descriptor.height),
                                         descriptor.colorFormat, settings_.name);
    texture_->filterMode = settings_.filterMode;
    texture_->wrapMode = settings_.wrapMode;
    texture_->anisoLevel = settings_.anisoLevel;
    texture_->mipMapBias = settings_.mipMapBias;
    texture_->mipCount = descriptor.useMipMap ? std::max(1, descriptor.mipCount) : 1;
    counted_ = true;
    ++allocated_;
}

RenderTarget::RenderTarget(std::shared_ptr<Texture> texture, std::string name) : texture_(std::move(texture)) {
    settings_.name = std::move(name);
    if (texture_) {
        descriptor_.width = texture_->width();
        descriptor_.height = texture_->height();
        descriptor_.colorFormat = texture_->format();
        settings_.filterMode = texture_->filterMode;
        settings_.wrapMode = texture_->wrapMode;
    }
}

RenderTarget::~RenderTarget() { Release(); }

// Clearing counted_ makes a second call harmless: an explicit Release followed by the destructor
// lowers the count once.
void RenderTarget::Release() {
    texture_.reset();
    if (counted_) {
        counted_ = false;
        --allocated_;
    }
}

// counted_ travels with the texture, so the count stays right even when an allocated target swaps
// with a wrapped one. The settings, name included, stay with their handle.
void RenderTarget::SwapTextureWith(RenderTarget& other) {
    std::swap(texture_, other.texture_);
    std::swap(descriptor_, other.descriptor_);
    std::swap(counted_, other.counted_);
}

std::shared_ptr<RenderTarget> AllocateRenderTarget(const RenderTargetDescriptor& descriptor, RenderTargetSettings settings) {
    return std::make_shared<RenderTarget>(descriptor, std::move(settings));
}

bool ReallocateIfNeeded(std::shared_ptr<RenderTarget>& handle, const RenderTargetDescriptor& descriptor,
                        const RenderTargetSettings& settings) {
    if (handle && handle->HasTexture() && handle->descriptor() == descriptor && handle->settings() == settings) {
        return false;
    }
    // The old target is emptied and then replaced by a new object, not refilled. Anyone still
    // sharing the old handle finds HasTexture() false.
    if (handle) handle->Release();
    handle = AllocateRenderTarget(descriptor, settings);
    return true;
}

}  // namespace Platform::Render
