#pragma once
// A button with click listeners. Click() is the press: by the terminal view's
// input or by a test. It reaches the listeners only when the button is
// interactable and active and enabled (a hidden button cannot be pressed).
// Listeners run in the order they were added, over a copy of the list, so a
// listener may add or remove listeners; one that throws is logged as an error
// and the others still run.
// Scene fields: {"interactable": true} (optional). Registered as the component type "Button".

#include <functional>
#include <vector>

#include "Platform/UI/Widget.h"

namespace Platform::UI {

class Button : public Widget {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    // True when the press reached the listeners.
    bool Click();
    // How many presses reached the listeners.
    int ClickCount() const { return clickCount_; }

    void Deserialize(const nlohmann::json& fields, Engine::SceneLoadContext& context) override;

private:
    std::vector<Listener> listeners_;
    bool interactable_ = true;
    int clickCount_ = 0;
};

}  // namespace Platform::UI
