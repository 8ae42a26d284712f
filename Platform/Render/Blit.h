#pragma once
// The full-screen draw behind every blit (large images split by rows across a
// few threads; the result is the same): each pixel of `destination` gets the
// fragment of `pass` of `shader` at its centre, with `source` as "_MainTex",
// blended by the pass's blend mode. Without a shader it is a filtered, scaled
// copy of the source. Source and destination may be the same texture.

#include "Platform/Render/GlobalTextures.h"
#include "Platform/Render/MaterialValues.h"
#include "Platform/Render/Shader.h"
#include "Platform/Render/Texture.h"

namespace Platform::Render {

void BlitTexture(const Texture& source, Texture& destination);
// Throws std::out_of_range for a pass the shader does not have.
void BlitTexture(const Texture& source, Texture& destination, const Shader& shader, int pass,
                 const MaterialValues& values, const GlobalTextures& globals);

// Writes `color` over `pixel` by `mode`.
glm::vec4 BlendPixel(BlendMode mode, glm::vec4 color, glm::vec4 pixel);

}  // namespace Platform::Render
