/*
 * Plain value types that describe one draw request: DrawingSettings says how to draw and sort,
 * FilteringSettings says what qualifies, and CreateDrawingSettings adds the camera's pose.
 */
#pragma once
// How DrawRenderers picks and orders what it draws: the shader pass tags
// ("DrawTag" values) it draws with, the sorting, and the filter on render
// queue, layers and rendering layers.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Platform::Render {

struct RenderingData;

// Bit flags, combined with |. The opaque set is 1 + 2 + 8 + 16 = 27 and the transparent one 1 + 2
// + 4 + 16 = 23; they differ only in the direction of the depth sort.
enum SortingCriteria : unsigned {
    SortingNone = 0,
    SortingLayer = 1,
    SortingRenderQueue = 2,
    SortingBackToFront = 4,
    SortingQuantizedFrontToBack = 8,
    SortingOptimizeStateChanges = 16,
    SortingCommonOpaque = SortingLayer | SortingRenderQueue | SortingQuantizedFrontToBack | SortingOptimizeStateChanges,
    SortingCommonTransparent = SortingLayer | SortingRenderQueue | SortingBackToFront | SortingOptimizeStateChanges,
};

struct PassTag {
    std::string name;
    bool operator==(const PassTag&) const = default;
};

struct DrawingSettings {
    std::vector<PassTag> passTags;
    unsigned sortingCriteria = SortingCommonOpaque;
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
};

// Both bounds are inclusive, so queue 2500 is opaque and 2501 transparent, with no overlap. A
// range whose lower bound exceeds its upper contains nothing.
struct RenderQueueRange {
    int lowerBound = 0;
    int upperBound = 5000;
    static RenderQueueRange all() { return {0, 5000}; }
    static RenderQueueRange opaque() { return {0, 2500}; }
    static RenderQueueRange transparent() { return {2501, 5000}; }
    bool Contains(int queue) const { return queue >= lowerBound && queue <= upperBound; }
};

// The defaults are the widest: the full queue range, and both masks with every bit set.
struct FilteringSettings {
    RenderQueueRange renderQueueRange = RenderQueueRange::all();
    int layerMask = -1;
    std::uint32_t renderingLayerMask = 0xffffffffu;
    bool excludeMotionVectorObjects = false;
};

DrawingSettings CreateDrawingSettings(std::vector<PassTag> passTags, const RenderingData& renderingData,
                                      unsigned sortingCriteria);

}  // namespace Platform::Render
