/*
 * Draws a mesh in software into a colour texture and a depth buffer. Rasterize prepares the
 * fragment program once, projects each triangle's corners to pixels and hands them to
 * FillTriangle, which tests and shades pixel centres. Both return the number of pixels shaded.
 * Triangles go in index order, and each sees the colour and depth left by those before it.
 */
#include "Platform/Render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "Platform/Render/BlendMode.h"

namespace Platform::Render {

namespace {
struct ScreenVertex {
    glm::vec2 pixel;  // in pixels, y up
    float depth;      // 0..1
    float invW;
    glm::vec3 world;
    glm::vec3 normal;
};

// Twice the signed area of triangle a, b, p with y up: negative when p lies to the right of the
// line from a to b.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

long FillTriangle(const std::array<ScreenVertex, 3>& v, const DrawCall& draw, Texture& color, DepthBuffer& depth,
                  const FragmentProgram& program) {
    // Corners (0,0), (0,4), (4,0) give -16. Back faces and zero-area triangles return below, which
    // also keeps the divisions by area valid.
    const float area = Edge(v[0].pixel, v[1].pixel, v[2].pixel);
    // Clockwise on screen (negative area with y up) faces the camera.
    if (area >= 0.0f) return 0;
    // The box is cut to the colour texture's size and also addresses the depth buffer, which must
    // be at least as large.
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({v[0].pixel.x, v[1].pixel.x, v[2].pixel.x}))));
    const int maxX = std::min(color.width() - 1,
                              static_cast<int>(std::ceil(std::max({v[0].pixel.x, v[1].pixel.x, v[2].pixel.x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({v[0].pixel.y, v[1].pixel.y, v[2].pixel.y}))));
    const int maxY = std::min(color.height() - 1,
                              static_cast<int>(std::ceil(std::max({v[0].pixel.y, v[1].pixel.y, v[2].pixel.y}))));
    long shaded = 0;
    FragmentInput fragment;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Barycentric weights, each >= 0 inside (the area is negative, so are the edges).
            const float w0 = Edge(v[1].pixel, v[2].pixel, p) / area;
            const float w1 = Edge(v[2].pixel, v[0].pixel, p) / area;
            const float w2 = Edge(v[0].pixel, v[1].pixel, p) / area;
            // For those corners, pixel centre (0.5, 0.5) has edges -12, -2, -2 and weights 0.75,
            // 0.125, 0.125, which sum to 1.
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            const float z = w0 * v[0].depth + w1 * v[1].depth + w2 * v[2].depth;
            float& stored = depth.At(x, y);
            // Equal depth passes, so a later triangle paints over an earlier one at the same
            // distance.
            if (z < 0.0f || z > 1.0f || z > stored) continue;
            const float invW = w0 * v[0].invW + w1 * v[1].invW + w2 * v[2].invW;
            auto perspective = [&](auto a, auto b, auto c) {
                // 1/w is linear on screen while attributes are not: halfway between w 1 and w 3,
                // values 0 and 1 give 0.25, not 0.5.
                return (a * (w0 * v[0].invW) + b * (w1 * v[1].invW) + c * (w2 * v[2].invW)) / invW;
            };
            fragment.worldPosition = perspective(v[0].world, v[1].world, v[2].world);
            fragment.worldNormal = glm::normalize(perspective(v[0].normal, v[1].normal, v[2].normal));
            fragment.screenUv = {p.x / static_cast<float>(color.width()), p.y / static_cast<float>(color.height())};
            fragment.uv = fragment.screenUv;
            const glm::vec4 out = program.Shade(fragment);
            color.SetPixel(x, y, BlendPixel(draw.pass.blend, out, color.GetPixel(x, y)));
            if (draw.depthWrite) stored = z;
            ++shaded;
        }
    }
    return shaded;
}
}  // namespace

long Rasterize(const DrawCall& draw, const glm::mat4& viewProjection, Texture& color, DepthBuffer& depth,
               const GlobalTextures& globals) {
    const Mesh& mesh = draw.mesh;
    const glm::mat4 clipFromModel = viewProjection * draw.model;
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale;
    // FillTriangle restores their length per pixel.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    const ShaderInputs inputs(draw.values, globals, nullptr);
    const auto program = draw.pass.prepare(inputs);
    const glm::vec2 size(static_cast<float>(color.width()), static_cast<float>(color.height()));
    long shaded = 0;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        std::array<ScreenVertex, 3> screen{};
        bool visible = true;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.triangles[i + k];
            const glm::vec4 clip = clipFromModel * glm::vec4(mesh.vertices[index], 1.0f);
            // One corner with a tiny, zero or negative w drops the whole triangle; it is not
            // clipped, and the divisions by w stay finite.
            if (clip.w <= 1e-6f) {
                visible = false;
                break;
            }
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            const glm::vec3 normal = index < mesh.normals.size() ? mesh.normals[index] : glm::vec3(0.0f, 0.0f, -1.0f);
            // Maps -1..1 to pixels and to 0..1 depth: x = 0.5 on a width of 200 lands at 150.
            screen[k] = {(glm::vec2(ndc) * 0.5f + 0.5f) * size, ndc.z * 0.5f + 0.5f, 1.0f / clip.w,
                         glm::vec3(draw.model * glm::vec4(mesh.vertices[index], 1.0f)), normalMatrix * normal};
        }
        if (visible) shaded += FillTriangle(screen, draw, color, depth, *program);
    }
    return shaded;
}

}  // namespace Platform::Render
