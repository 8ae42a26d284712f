/*
 * Draws one texture over the whole of another, either as a plain filtered copy or through a shader
 * pass. Both overloads first settle which texture to read, then hand independent rows to
 * ForEachRow. Since rows may run on several workers, everything they share is set up beforehand
 * and the row code writes only its own row.
 */
#include "Platform/Render/Blit.h"

#include <optional>
#include <stdexcept>

namespace Platform::Render {

namespace {
// A blit of a texture onto itself reads a copy, so no pixel sees a neighbour already written.
const Texture& DistinctSource(const Texture& source, const Texture& destination, std::optional<Texture>& copy) {
    // Only a blit onto itself pays for the copy. The caller owns the optional, which must outlive
    // the returned reference.
    if (&source != &destination) return source;
    copy.emplace(source);
    return *copy;
}
}  // namespace

void BlitTexture(const Texture& source, Texture& destination, RowWorkers* workers) {
    std::optional<Texture> copy;
    const Texture& from = DistinctSource(source, destination, copy);
    const float invW = 1.0f / static_cast<float>(destination.width());
    const float invH = 1.0f / static_cast<float>(destination.height());
    ForEachRow(workers, destination.width(), destination.height(), [&](int y) {
        // The added half samples at pixel centres: a destination 4 wide reads u = 0.125, 0.375,
        // 0.625 and 0.875, whatever the source's size.
        const float v = (static_cast<float>(y) + 0.5f) * invH;
        for (int x = 0; x < destination.width(); ++x) {
            destination.SetPixel(x, y, from.Sample({(static_cast<float>(x) + 0.5f) * invW, v}));
        }
    });
}

void BlitTexture(const Texture& source, Texture& destination, const Shader& shader, int pass,
                 const MaterialValues& values, const GlobalTextures& globals, RowWorkers* workers) {
    // Checked before any work, so a bad pass index leaves the destination untouched.
    if (pass < 0 || pass >= shader.passCount()) {
        throw std::out_of_range("shader \"" + shader.name() + "\" has no pass " + std::to_string(pass));
    }
    const ShaderPass& program = shader.passes()[static_cast<std::size_t>(pass)];
    std::optional<Texture> copy;
    const Texture& from = DistinctSource(source, destination, copy);
    const ShaderInputs inputs(values, globals, &from);
    // Prepared once per blit and shared by all rows. The inputs refer to the texture being read,
    // so they and any copy have to stay alive until the last row is done.
    const auto prepared = program.prepare(inputs);
    ForEachRow(workers, destination.width(), destination.height(),
               [&](int y) { prepared->BlitRow(y, destination, program.blend); });
}

}  // namespace Platform::Render
