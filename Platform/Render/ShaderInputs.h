#pragma once
// What a shader pass reads: the material's values (as snapshotted for
// this draw), the global textures, and for a blit its source as "_MainTex".
// FragmentInput is the per-pixel part.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Platform/Render/GlobalTextures.h"
#include "Platform/Render/MaterialValues.h"
#include "Platform/Render/Texture.h"

namespace Platform::Render {

struct FragmentInput {
    glm::vec2 uv{0.0f};        // the blit's source coordinates, or a mesh's interpolated position in [0,1]
    glm::vec2 screenUv{0.0f};  // position on the target, 0..1 from its bottom-left corner
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f, 0.0f, 1.0f};
};

class ShaderInputs {
public:
    ShaderInputs(const MaterialValues& values, const GlobalTextures& globals, const Texture* mainTexture)
        : values_(values), globals_(globals), mainTexture_(mainTexture) {}

    const Texture* MainTexture() const { return mainTexture_; }
    glm::vec4 Vector(int id, glm::vec4 fallback = glm::vec4(0.0f)) const {
        return values_.FindVector(id).value_or(fallback);
    }
    float Float(int id, float fallback = 0.0f) const { return values_.FindFloat(id).value_or(fallback); }
    // The material's texture for `id`, else the global one, else nullptr.
    const Texture* TextureOf(int id) const {
        if (values_.HasTexture(id)) return values_.FindTexture(id);
        return globals_.Find(id);
    }

private:
    const MaterialValues& values_;
    const GlobalTextures& globals_;
    const Texture* mainTexture_;
};

}  // namespace Platform::Render
