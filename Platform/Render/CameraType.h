#pragma once

namespace Platform::Render {

// What a camera renders for: the game, the editor's scene view, an asset
// preview, or a reflection probe.
enum class CameraType { Game = 1, SceneView = 2, Preview = 4, Reflection = 16 };

}  // namespace Platform::Render
