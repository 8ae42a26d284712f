#pragma once
// The mesh a MeshRenderer on the same object draws.

#include <memory>

#include "Platform/Engine/Component.h"
#include "Platform/Render/Mesh.h"

namespace Platform::Render {

class MeshFilter : public Engine::Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    static constexpr bool OnePerObject = true;
    bool RunInEditMode() const override { return true; }
    // Scene field: "mesh", the name of a built-in mesh ("Quad", "Cube").
    void Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) override;
};

}  // namespace Platform::Render
