#pragma once
// Textures published to every shader by property id (SetGlobalTexture). A
// global names a render target handle; a fragment reads whatever texture that
// handle holds when it runs.

#include <map>
#include <memory>

#include "Platform/Render/RenderTarget.h"

namespace Platform::Render {

class GlobalTextures {
public:
    void Set(int id, std::shared_ptr<RenderTarget> handle) { handles_[id] = std::move(handle); }
    // The handle set for `id`, or nullptr.
    std::shared_ptr<RenderTarget> Handle(int id) const {
        auto it = handles_.find(id);
        return it == handles_.end() ? nullptr : it->second;
    }
    // Its texture, or nullptr when unset or released.
    const Texture* Find(int id) const {
        auto it = handles_.find(id);
        return it == handles_.end() || !it->second ? nullptr : it->second->rt().get();
    }
    void Clear() { handles_.clear(); }

private:
    std::map<int, std::shared_ptr<RenderTarget>> handles_;
};

}  // namespace Platform::Render
