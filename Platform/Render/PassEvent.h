#pragma once
// When a render pass runs within a camera's rendering: passes run in
// ascending order of this number, ties in the order they were enqueued. The
// named points are where the renderer's own stages sit; any number between
// them is a valid event (600 + 5 is an event too). Every int is an event;
// an offset that would pass the ends of int stops at the end it reaches.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Platform::Render {

enum class PassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

constexpr PassEvent operator+(PassEvent event, int offset) {
    const std::int64_t sum = std::int64_t{static_cast<int>(event)} + offset;
    return static_cast<PassEvent>(static_cast<int>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

}  // namespace Platform::Render
