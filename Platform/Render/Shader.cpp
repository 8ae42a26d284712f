/*
 * Keeps the process-wide table of shaders by name, filled with the platform's own on first use.
 * Find and Register lock the same mutex, so threads may call either. A shader that Find returned
 * outlives its replacement, because the caller shares ownership.
 */
#include "Platform/Render/Shader.h"

#include <functional>
#include <mutex>

namespace Platform::Render {

void RegisterReferenceShaders(const std::function<void(Shader)>& add);

namespace {
struct Registry {
    Registry() {
        // The platform's own shaders exist before anyone can look one up.
        RegisterReferenceShaders([this](Shader shader) {
            // Writes to the map directly: Shader::Register would re-enter TheRegistry while its
            // static is still being constructed.
            std::string name = shader.name();
            shaders[name] = std::make_shared<const Shader>(std::move(shader));
        });
    }
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
};

Registry& TheRegistry() {
    // Built on first call, so registrations at namespace scope work whatever order source files
    // initialise in.
    static Registry registry;
    return registry;
}
}  // namespace

Shader::Shader(std::string name, std::vector<ShaderPass> passes, int renderQueue)
    : name_(std::move(name)), passes_(std::move(passes)), renderQueue_(renderQueue) {}

int Shader::FindPassByTag(std::string_view tagName, std::string_view value) const {
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        auto it = passes_[i].tags.find(std::string(tagName));
        if (it != passes_[i].tags.end() && it->second == value) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.shaders.find(name);
    return it == registry.shaders.end() ? nullptr : it->second;
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // std::move only casts; the pointer is emptied by the assignment, after name() has given the
    // key.
    registry.shaders[shader->name()] = std::move(shader);
}

}  // namespace Platform::Render
