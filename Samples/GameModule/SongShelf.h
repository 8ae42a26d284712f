#pragma once
// Lists which of its songs the music package knows, the way the game's menus
// would before offering them. The music package's manifest update runs beside
// the base package's path, so a song may not be known yet when the game scene
// opens; that is reported, not treated as an error.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Engine/Component.h"

namespace DemoGame {

class SongShelf : public Platform::Engine::Component {
public:
    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) override;
    void Start() override;

private:
    std::string package_ = "HotfixPackage";
    std::vector<std::string> songs_;
};

}  // namespace DemoGame
