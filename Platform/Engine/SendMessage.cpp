#include "Platform/Engine/SendMessage.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"

namespace Platform::Engine {

bool SendMessage(std::string_view objectName, std::string_view method, const std::string& text) {
    Ref<GameObject> target = GameObject::Find(objectName);
    if (!target) {
        Log::Warning("[Engine] SendMessage \"" + std::string(method) + "\": no active object named '" +
                     std::string(objectName) + "'");
        return false;
    }
    return target->SendMessage(method, text);
}

}  // namespace Platform::Engine
