/*
 * Material's constructor throws std::invalid_argument on a null shader, while Create returns
 * nullptr, and a new material starts with its shader's render queue.
 */
#include "Platform/Render/Material.h"

#include <stdexcept>

namespace Platform::Render {

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) throw std::invalid_argument("Material needs a shader");
    renderQueue = shader_->renderQueue();
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<const Shader> shader) {
    if (!shader) return nullptr;
    return std::make_shared<Material>(std::move(shader));
}

}  // namespace Platform::Render
