#pragma once
// The entry component of the demo's game code: the game scene's root carries it.
// When its first frame comes it reads a welcome text from the base package and
// (once the scene's SequenceShowcase, if any, has been shown) tells the host
// that the game runs, by the message "OnGameRunning" to the scene
// object "Launcher" (the launcher exits successfully on it; without a launcher
// the message finds nobody and only a warning is logged).

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Engine/Component.h"

namespace DemoGame {

class GameMain : public Platform::Engine::Component {
public:
    static constexpr const char* HostObjectName = "Launcher";
    static constexpr const char* RunningMessage = "OnGameRunning";

    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext& context) override;
    void Awake() override;
    void Start() override;

private:
    void ReportRunning();
    // The welcome text, or a note why there is none.
    std::string ReadWelcome() const;

    std::string title_ = "Game";
    std::string welcomeAsset_;
};

}  // namespace DemoGame
