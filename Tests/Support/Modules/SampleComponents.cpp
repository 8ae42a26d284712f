// A small game module, built as a shared library of its own (see
// cmake/codeload-tests.cmake) and loaded from its bytes by the tests, the way the
// game module arrives in the base package. Its component types register
// themselves in the engine's TypeRegistry when the module loads, so scenes can
// name them. It links against libGameRuntime.so: the log lines it writes reach the
// test process's one log.

#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/TypeRegistry.h"

namespace SampleGame {

using Platform::Engine::Log;

// The game's entry component: the game scene's root carries it.
class GameEntry : public Platform::Engine::Component {
public:
    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext&) override {
        greeting_ = fields.value("greeting", std::string());
    }
    void Awake() override { Log::Info("[SampleGame.GameEntry] awake on " + gameObject().Name() + ": " + greeting_); }
    void Start() override { Log::Info("[SampleGame.GameEntry] started"); }

private:
    std::string greeting_;
};

// A second type, so a scene can hold more than one of the module's types.
class Spinner : public Platform::Engine::Component {
public:
    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext&) override {
        speed_ = fields.value("speed", 0.0);
    }
    void Awake() override { Log::Info("[SampleGame.Spinner] speed " + std::to_string(static_cast<int>(speed_))); }

private:
    double speed_ = 0.0;
};

ENGINE_REGISTER_COMPONENT(GameEntry, "SampleGame.GameEntry");
ENGINE_REGISTER_COMPONENT(Spinner, "SampleGame.Spinner");

}  // namespace SampleGame
