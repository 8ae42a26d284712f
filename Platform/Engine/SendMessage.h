#pragma once
// SendMessage: delivers a named message with one text argument to a scene
// object by its name, the way the app's native side talks to the game. It goes
// to the first live object with that name that is active in the hierarchy
// (creation order), to every component of it that registered the method
// (Component::RegisterMethod). Returns whether anyone received it; when nobody
// did, a warning is logged.

#include <string>
#include <string_view>

namespace Platform::Engine {

bool SendMessage(std::string_view objectName, std::string_view method, const std::string& text);

}  // namespace Platform::Engine
