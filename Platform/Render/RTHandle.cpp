/*
 * Creates, releases, swaps and replaces render target textures while keeping a process-wide count.
 * counted_ marks a texture allocated here, so wrapped ones stay out of the count. Release can be
 * repeated without counting down twice, and the destructor goes through it too.
 */
#include "Platform/Render/RTHandle.h"

#include <algorithm>
#include <utility>

namespace Platform::Render {

RTHandle::RTHandle(const RenderTextureDescriptor& descriptor, RTHandleSettings settings)
    : descriptor_(descriptor), settings_(std::move(settings)) {
    // The texture is at least 1 by 1, but descriptor_ keeps the requested size, so
    // ReAllocateIfNeeded still matches a repeated request for 0 by 0.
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

RTHandle::RTHandle(std::shared_ptr<Texture> texture, std::string name) : texture_(std::move(texture)) {
    settings_.name = std::move(name);
    if (texture_) {
        descriptor_.width = texture_->width();
        descriptor_.height = texture_->height();
        descriptor_.colorFormat = texture_->format();
        settings_.filterMode = texture_->filterMode;
        settings_.wrapMode = texture_->wrapMode;
    }
}

RTHandle::~RTHandle() { Release(); }

void RTHandle::Release() {
    texture_.reset();
    if (counted_) {
        counted_ = false;
        --allocated_;
    }
}

void RTHandle::SwapTextureWith(RTHandle& other) {
    std::swap(texture_, other.texture_);
    std::swap(descriptor_, other.descriptor_);
    // counted_ moves with the texture, so the count drops when its new holder releases it;
    // settings_, and so the name, stay put.
    std::swap(counted_, other.counted_);
}

std::shared_ptr<RTHandle> AllocRTHandle(const RenderTextureDescriptor& descriptor, RTHandleSettings settings) {
    return std::make_shared<RTHandle>(descriptor, std::move(settings));
}

bool ReAllocateIfNeeded(std::shared_ptr<RTHandle>& handle, const RenderTextureDescriptor& descriptor,
                        const RTHandleSettings& settings) {
    if (handle && handle->HasTexture() && handle->descriptor() == descriptor && handle->settings() == settings) {
        return false;
    }
    // The old handle is emptied, not refilled: others still sharing it see no texture, and only
    // the caller's pointer gets the new handle.
    if (handle) handle->Release();
    handle = AllocRTHandle(descriptor, settings);
    return true;
}

}  // namespace Platform::Render
