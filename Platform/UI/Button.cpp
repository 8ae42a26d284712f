/*
 * Holds the press path of a button: Click checks the state, counts the press, then runs a snapshot
 * of the listeners and logs those that throw. Scene loading goes through SetInteractable, so it
 * notifies observers just as a call from code does.
 */
#include "Platform/UI/Button.h"

#include <exception>
#include <string>

#include "Platform/Engine/Log.h"
#include "Platform/Engine/TypeRegistry.h"
#include "Platform/UI/WidgetFields.h"

namespace Platform::UI {

ENGINE_REGISTER_COMPONENT(Button, "Button");

void Button::AddListener(Listener listener) {
    // Empty functions are dropped here, since calling one in Click would throw bad_function_call.
    if (listener) listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::SetInteractable(bool interactable) {
    if (interactable_ != interactable) {
        // Stored before MarkChanged, whose observer runs at once and may read the new state.
        interactable_ = interactable;
        MarkChanged();
    }
    MarkWritten();
}

bool Button::Click() {
    if (!interactable_ || !IsAlive() || !isActiveAndEnabled()) return false;
    // Counted before the listeners run, so a listener that reads ClickCount sees its own press
    // included.
    ++clickCount_;
    // A listener may destroy this button or change its listeners: work on a copy
    // and touch no member after the first call.
    std::vector<Listener> listeners = listeners_;
    // Copied as well, because the error messages need it after a listener may have destroyed the
    // button.
    const std::string name = Name();
    for (const Listener& listener : listeners) {
        try {
            listener();
        } catch (const std::exception& error) {
            Engine::Log::Error("[Button] click listener of \"" + name + "\" failed: " + error.what());
        } catch (...) {
            Engine::Log::Error("[Button] click listener of \"" + name + "\" failed: unknown error");
        }
    }
    return true;
}

void Button::Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext&) {
    auto interactable = Detail::ReadField<bool>(
        fields, "Button", "interactable", [](const nlohmann::json& v) { return v.is_boolean(); }, "a flag");
    if (interactable) SetInteractable(*interactable);
}

}  // namespace Platform::UI
