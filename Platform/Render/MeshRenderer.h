#pragma once
// Draws the MeshFilter's mesh of its object with one material, in the
// material's render queue. Layers (the object's) and rendering layers select
// it in DrawRenderers' filters.

#include <cstdint>
#include <memory>

#include "Platform/Engine/Component.h"
#include "Platform/Math/Bounds.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/Mesh.h"

namespace Platform::Render {

class MeshRenderer : public Engine::Component {
public:
    std::shared_ptr<Material> sharedMaterial;
    std::uint32_t renderingLayerMask = 1;
    int sortingLayer = 0;

    static constexpr bool OnePerObject = true;
    bool RunInEditMode() const override { return true; }
    // Scene fields: renderingLayerMask, sortingLayer, and "material": {"shader": name,
    // "renderQueue": n, "vectors": {"_BaseColor": [r, g, b, a], ...}, "floats": {"_Distance": x, ...}}.
    void Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) override;

    // The filter's mesh, or nullptr.
    const Mesh* mesh() const;
    // World-space box around the mesh.
    Math::Bounds bounds() const;
};

}  // namespace Platform::Render
