// The smallest game module: one component type, registered when the module loads,
// so a scene in the base package can name it.

#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Engine/Component.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/TypeRegistry.h"

namespace ExternalGame {

class Greeter : public Platform::Engine::Component {
public:
    void Deserialize(const nlohmann::json& fields, Platform::Engine::SceneLoadContext&) override {
        greeting_ = fields.value("greeting", greeting_);
    }
    void Start() override { Platform::Engine::Log::Info("[ExternalGame] " + greeting_ + " from " + gameObject().Name()); }

private:
    std::string greeting_ = "hello";
};

ENGINE_REGISTER_COMPONENT(Greeter, "ExternalGame.Greeter");

}  // namespace ExternalGame
