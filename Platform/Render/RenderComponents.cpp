// Scene files name the pipeline's components by these type names; the mesh
// components' scene fields are read here too.

#include "Platform/Engine/TypeRegistry.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/PrimitiveMeshes.h"
#include "Platform/Render/SceneFields.h"
#include "Platform/Render/Volume.h"

namespace Platform::Render {

ENGINE_REGISTER_COMPONENT(Camera, "Camera");
ENGINE_REGISTER_COMPONENT(MeshFilter, "MeshFilter");
ENGINE_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");
ENGINE_REGISTER_COMPONENT(Volume, "Volume");

}  // namespace Platform::Render

namespace Platform::Render {

// An empty name returns before sharedMesh is touched, so the filter keeps the mesh it had. A name
// that PrimitiveMeshes does not know stops the load with an error quoting it.
void MeshFilter::Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext&) {
    std::string name;
    SceneFields::Read(fields, "MeshFilter", "mesh", name);
    if (name.empty()) return;
    sharedMesh = PrimitiveMeshes::Named(name);
    if (!sharedMesh) throw Engine::SceneLoadError("MeshFilter field \"mesh\": no built-in mesh \"" + name + "\"");
}

namespace {
// The shader is resolved first because the material is created from it; the queue, vectors and
// floats are then written onto that material. A null result from Create is reported as an unknown
// shader.
std::shared_ptr<Material> ReadMaterial(const nlohmann::json& fields) {
    if (!fields.is_object()) throw Engine::SceneLoadError("MeshRenderer field \"material\" must be an object");
    std::string shaderName;
    SceneFields::Read(fields, "MeshRenderer material", "shader", shaderName);
    auto material = Material::Create(Shader::Find(shaderName));
    if (!material) throw Engine::SceneLoadError("MeshRenderer material: no shader \"" + shaderName + "\"");
    SceneFields::Read(fields, "MeshRenderer material", "renderQueue", material->renderQueue);
    // A "vectors" entry that is absent or not an object is skipped without an error, unlike
    // "material" itself, which must be an object. "floats" below follows the same rule.
    if (auto vectors = fields.find("vectors"); vectors != fields.end() && vectors->is_object()) {
        for (const auto& [name, value] : vectors->items()) {
            // Declared inside the loop so each entry starts from zero and cannot inherit the
            // previous entry's components.
            glm::vec4 vector(0.0f);
            SceneFields::Read(*vectors, "MeshRenderer material vectors", name.c_str(), vector);
            material->SetVector(name, vector);
        }
    }
    if (auto floats = fields.find("floats"); floats != fields.end() && floats->is_object()) {
        for (const auto& [name, value] : floats->items()) {
            float number = 0.0f;
            SceneFields::Read(*floats, "MeshRenderer material floats", name.c_str(), number);
            material->SetFloat(name, number);
        }
    }
    return material;
}
}  // namespace

void MeshRenderer::Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext&) {
    SceneFields::Read(fields, "MeshRenderer", "renderingLayerMask", renderingLayerMask);
    SceneFields::Read(fields, "MeshRenderer", "sortingLayer", sortingLayer);
    // The contains test has to come first: operator[] on a const json object cannot insert, and
    // looking up a missing key there is undefined behaviour. With no "material" key,
    // sharedMaterial stays as it was.
    if (fields.is_object() && fields.contains("material")) sharedMaterial = ReadMaterial(fields["material"]);
}

}  // namespace Platform::Render
