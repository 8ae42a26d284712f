#pragma once
// The full-screen draw behind every blit: each pixel of `destination` gets the
// program of `pass` of `shader` at its centre, with `source` as "_MainTex",
// blended by the pass's blend mode. Without a shader it is a filtered, scaled
// copy of the source. Source and destination may be the same texture. Given
// row workers, large images are split by rows across them (the result is the
// same).

#include "Platform/Render/GlobalTextures.h"
#include "Platform/Render/MaterialValues.h"
#include "Platform/Render/RowWorkers.h"
#include "Platform/Render/Shader.h"
#include "Platform/Render/Texture.h"

namespace Platform::Render {

void BlitTexture(const Texture& source, Texture& destination, RowWorkers* workers = nullptr);
// Throws std::out_of_range for a pass the shader does not have.
void BlitTexture(const Texture& source, Texture& destination, const Shader& shader, int pass,
                 const MaterialValues& values, const GlobalTextures& globals, RowWorkers* workers = nullptr);

}  // namespace Platform::Render
