#pragma once

namespace Platform::Sequence {

// The colour a sequence editor shows a track kind in (red, green, blue, 0..1).
struct TrackColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    bool operator==(const TrackColor&) const = default;
};

}  // namespace Platform::Sequence
