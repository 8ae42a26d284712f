#pragma once
// Authored lists of shaders and compute shaders (a data asset). Nothing in
// the runtime reads them; the editor's tools and the game do.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/Shader.h"
#include "Runtime/_Common/Attributes/FastCreate.h"

namespace ZentFrame::Rendering::Others {

class ShaderResources : public Common::Attributes::FastCreate {
public:
    std::vector<std::shared_ptr<const Platform::Render::Shader>> shaders;
    // Compute shaders have no CPU counterpart here; they are kept by name.
    std::vector<std::string> computeShaders;
};

}  // namespace ZentFrame::Rendering::Others
