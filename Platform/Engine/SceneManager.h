#pragma once
// SceneManager: loads scenes from JSON.
//
// Format (one object per scene object; ids are numbers or texts, unique in the file):
//   {
//     "name": "StartScene",                       optional; default: the file's stem
//     "objects": [
//       { "id": 1, "name": "Window", "tag": "Untagged", "active": true,
//         "parent": null,                          id of another object of the file
//         "components": [
//           { "type": "HotfixWindow", "id": 10, "enabled": true,
//             "fields": { ... } }                  handed to Component::Deserialize
//         ] }
//     ]
//   }
// Only "objects", and "type" of a component, are required.
//
// Loading, synchronous: the whole document is checked first (format, unique ids,
// known component types, parents that exist and form no cycle), so a bad file
// throws SceneLoadError and changes nothing. Then, in Single mode, every object
// not kept across loads is destroyed at once (disable, then destroy hooks). Then
// all objects are created with their names, tags, active flags and parents; all
// components are created and given their fields (references by id resolve, see
// SceneLoadContext); then each wakes in file order (Awake), then each that is
// active and enabled gets OnEnable, in file order; Start runs at the next frame.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/LoadSceneMode.h"
#include "Platform/Engine/Ref.h"

namespace Platform::Engine {

class SceneManager {
public:
    // Returns the scene's objects in file order.
    static std::vector<Ref<GameObject>> LoadScene(const std::filesystem::path& file,
                                                  LoadSceneMode mode = LoadSceneMode::Single);
    static std::vector<Ref<GameObject>> LoadSceneFromJson(const nlohmann::json& scene,
                                                          LoadSceneMode mode = LoadSceneMode::Single,
                                                          std::string fallbackName = "Scene");
    // The name of the scene loaded last in Single mode ("" before any).
    static std::string ActiveSceneName();
};

}  // namespace Platform::Engine
