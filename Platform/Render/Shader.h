#pragma once
// Shader: a named list of passes, each a C++ fragment program (see
// FragmentProgram.h) with a tag map ("DrawTag" and the like) and a blend mode. Shaders are registered once,
// process-wide, under their names (ShaderRegistration at namespace scope);
// Find gives the registered shader, or nullptr for a name nobody registered
// (a miss, not an error).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Render/BlendMode.h"
#include "Platform/Render/FragmentProgram.h"

namespace Platform::Render {

struct ShaderPass {
    std::string name;
    std::map<std::string, std::string> tags;
    // Makes the pass's program for one blit or draw.
    PrepareFunction prepare = nullptr;
    BlendMode blend = BlendMode::Opaque;
};

class Shader {
public:
    Shader(std::string name, std::vector<ShaderPass> passes, int renderQueue = 2000);

    const std::string& name() const { return name_; }
    const std::vector<ShaderPass>& passes() const { return passes_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    // The queue materials start with (2000 geometry, 3000 transparent).
    int renderQueue() const { return renderQueue_; }
    // Index of the first pass whose `tagName` tag is `value`, or -1.
    int FindPassByTag(std::string_view tagName, std::string_view value) const;

    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Registers or replaces; the registry keeps the shader for the process.
    static void Register(std::shared_ptr<const Shader> shader);

private:
    std::string name_;
    std::vector<ShaderPass> passes_;
    int renderQueue_;
};

// At namespace scope: registers a shader when the library loads.
struct ShaderRegistration {
    explicit ShaderRegistration(Shader shader) { Shader::Register(std::make_shared<const Shader>(std::move(shader))); }
};

}  // namespace Platform::Render
