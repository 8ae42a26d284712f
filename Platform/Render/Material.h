#pragma once
// Material: a shader with values. Values are set by property id or by name.
// Create gives nullptr for a missing shader, so code that makes a material
// from a shader that may be absent holds "no material" rather than a broken one.

#include <memory>
#include <string_view>

#include "Platform/Render/MaterialValues.h"
#include "Platform/Render/Shader.h"
#include "Platform/Render/PropertyId.h"

namespace Platform::Render {

class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader);
    static std::shared_ptr<Material> Create(std::shared_ptr<const Shader> shader);

    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    int passCount() const { return shader_->passCount(); }
    int renderQueue = 2000;

    void SetVector(int id, glm::vec4 value) { values_.SetVector(id, value); }
    void SetVector(std::string_view name, glm::vec4 value) { SetVector(PropertyId(name), value); }
    void SetFloat(int id, float value) { values_.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyId(name), value); }
    void SetColor(std::string_view name, glm::vec4 value) { SetVector(name, value); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { values_.SetTexture(id, std::move(texture)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(PropertyId(name), std::move(texture));
    }

    glm::vec4 GetVector(int id) const { return values_.FindVector(id).value_or(glm::vec4(0.0f)); }
    glm::vec4 GetVector(std::string_view name) const { return GetVector(PropertyId(name)); }
    float GetFloat(int id) const { return values_.FindFloat(id).value_or(0.0f); }
    const Texture* GetTexture(int id) const { return values_.FindTexture(id); }

    const MaterialValues& values() const { return values_; }

private:
    std::shared_ptr<const Shader> shader_;
    MaterialValues values_;
};

}  // namespace Platform::Render
