/*
 * Runs command buffers against the pipeline's shared state and turns a list of visible renderers
 * into rasterized draws. DrawRenderers filters the list, picks a shader pass for each survivor,
 * sorts them, then rasterizes them one by one into the target last given to SetCameraTarget. That
 * target must therefore be set before drawing; without it the renderers are still traced and
 * counted, but no pixels are written.
 */
#include "Platform/Render/RenderContext.h"

#include <algorithm>

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Rasterizer.h"

namespace Platform::Render {

void RenderContext::Submit(const CommandBuffer& buffer) {
    CommandContext context{globals_, trace_, workers_};
    buffer.Execute(context);
}

// The colour target is held by shared ownership, but depth is a borrowed pointer, so the depth
// buffer must outlive the draws made through this context.
void RenderContext::SetCameraTarget(std::shared_ptr<RenderTarget> color, DepthBuffer* depth,
                                              const glm::mat4& viewProjection) {
    color_ = std::move(color);
    depth_ = depth;
    viewProjection_ = viewProjection;
}

namespace {
// One renderer that passed the filter, with the sort keys that are computed once instead of inside
// the comparison.
struct Candidate {
    MeshRenderer* renderer;
    int passIndex;
    float distance;  // along the camera's forward
    std::size_t order;
};

// The material and mesh are tested for null first because the lines below, and later the sort and
// the draw, dereference them unchecked. Layers are compared as bits: layer 3 passes when layerMask
// has bit value 8 set.
bool Passes(const MeshRenderer& renderer, const FilteringSettings& filter) {
    const Material* material = renderer.sharedMaterial.get();
    if (!material || !renderer.mesh() || !renderer.isActiveAndEnabled()) return false;
    if (!filter.renderQueueRange.Contains(material->renderQueue)) return false;
    if ((filter.layerMask & (1 << renderer.gameObject().Layer())) == 0) return false;
    return (filter.renderingLayerMask & renderer.renderingLayerMask) != 0;
}

// The order of the tags decides, not the order of passes in the shader: a pass matching the first
// tag wins over an earlier pass matching the second. Returns -1 when no tag matches.
int FirstTaggedPass(const Shader& shader, const std::vector<PassTag>& tags) {
    for (const auto& tag : tags) {
        if (int pass = shader.FindPassByTag("DrawTag", tag.name); pass >= 0) return pass;
    }
    return -1;
}

// Each enabled criterion decides only when those before it tie: sorting layer, then render queue,
// then distance. Back to front takes precedence if both distance flags are set. Submission order
// settles what remains.
void Sort(std::vector<Candidate>& candidates, unsigned criteria) {
    std::stable_sort(candidates.begin(), candidates.end(), [criteria](const Candidate& a, const Candidate& b) {
        if (criteria & SortingLayer) {
            if (a.renderer->sortingLayer != b.renderer->sortingLayer)
                return a.renderer->sortingLayer < b.renderer->sortingLayer;
        }
        if (criteria & SortingRenderQueue) {
            const int qa = a.renderer->sharedMaterial->renderQueue, qb = b.renderer->sharedMaterial->renderQueue;
            if (qa != qb) return qa < qb;
        }
        if (criteria & SortingBackToFront) {
            if (a.distance != b.distance) return a.distance > b.distance;
        } else if (criteria & SortingQuantizedFrontToBack) {
            if (a.distance != b.distance) return a.distance < b.distance;
        }
        return a.order < b.order;
    });
}
}  // namespace

int RenderContext::DrawRenderers(const CullingResults& cullingResults,
                                           const DrawingSettings& drawingSettings,
                                           const FilteringSettings& filteringSettings) {
    std::vector<Candidate> candidates;
    for (MeshRenderer* renderer : cullingResults.visibleRenderers) {
        if (!Passes(*renderer, filteringSettings)) continue;
        const int pass = FirstTaggedPass(*renderer->sharedMaterial->shader(), drawingSettings.passTags);
        if (pass < 0) continue;
        // Depth along the view direction, not straight-line distance: with the camera at z = 4
        // looking along +z, a centre at z = 10 gives 6 wherever it lies in x and y. Centres behind
        // the camera give negative values.
        const float distance =
            glm::dot(renderer->bounds().center - drawingSettings.cameraPosition, drawingSettings.cameraForward);
        candidates.push_back({renderer, pass, distance, candidates.size()});
    }
    Sort(candidates, drawingSettings.sortingCriteria);

    std::string line = "DrawRenderers";
    for (const auto& tag : drawingSettings.passTags) line += " " + tag.name;
    for (const Candidate& c : candidates) {
        line += " " + c.renderer->gameObject().Name();
        // Tested after the name is appended, so the trace line and the returned count do not
        // depend on a target being present.
        if (!color_ || !color_->HasTexture() || !depth_) continue;
        const Material& material = *c.renderer->sharedMaterial;
        const ShaderPass& pass = material.shader()->passes()[static_cast<std::size_t>(c.passIndex)];
        // Materials queued beyond the opaque range test depth without writing it, so they do not
        // hide what is drawn after them.
        DrawCall draw{*c.renderer->mesh(), c.renderer->gameObject().transform().LocalToWorldMatrix(), pass,
                      material.values(), material.renderQueue <= RenderQueueRange::opaque().upperBound};
        Rasterize(draw, viewProjection_, *color_->rt(), *depth_, globals_);
    }
    trace_.Add(line);
    return static_cast<int>(candidates.size());
}

}  // namespace Platform::Render
