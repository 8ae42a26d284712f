#pragma once
// Pixel formats, filtering and addressing of textures and render targets.

namespace Platform::Render {

// ARGB32 keeps 8 bits per channel: every write is quantised to n/255. The
// float formats keep what is written.
enum class TextureFormat { ARGB32, ARGBHalf, ARGBFloat };

enum class FilterMode { Point, Bilinear, Trilinear };

enum class TextureWrapMode { Repeat, Clamp };

}  // namespace Platform::Render
