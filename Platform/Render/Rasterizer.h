#pragma once
// Draws one mesh into a colour target and its depth buffer: vertices through
// model, view and projection; back faces (counter-clockwise on screen) culled;
// triangles with a vertex behind the near plane dropped; pixel centres inside
// the triangle shaded by the pass's program (made once per draw) with perspective-correct world
// position and normal; depth tested (less or equal) and, when asked, written.

#include <glm/mat4x4.hpp>

#include "Platform/Render/DepthBuffer.h"
#include "Platform/Render/GlobalTextures.h"
#include "Platform/Render/MaterialValues.h"
#include "Platform/Render/Mesh.h"
#include "Platform/Render/Shader.h"
#include "Platform/Render/Texture.h"

namespace Platform::Render {

struct DrawCall {
    const Mesh& mesh;
    glm::mat4 model;
    const ShaderPass& pass;
    const MaterialValues& values;
    bool depthWrite = true;
};

// Returns the number of pixels shaded.
long Rasterize(const DrawCall& draw, const glm::mat4& viewProjection, Texture& color, DepthBuffer& depth,
               const GlobalTextures& globals);

}  // namespace Platform::Render
