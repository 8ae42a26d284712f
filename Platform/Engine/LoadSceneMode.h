#pragma once
// How SceneManager loads a scene: Single replaces the loaded scene (keeping the
// objects marked DontDestroyOnLoad), Additive adds to it.

namespace Platform::Engine {

enum class LoadSceneMode { Single, Additive };

}  // namespace Platform::Engine
