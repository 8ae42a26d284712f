/*
 * Locates the update window's widgets by object name and reads or presses them through weak
 * references. Find succeeds only when every widget is there, so a WindowWidgets it returns starts
 * out complete. Later a widget may vanish, which is why Snapshot, Press and ObserveProgressCalls
 * each check the reference before using it.
 */
#include "Apps/Launcher/WindowWidgets.h"

#include <map>
#include <vector>

#include "Scripts/Base/HotfixWindow.h"

namespace LauncherApp {
namespace {

using Platform::Engine::GameObject;

// Walks depth first, so of two objects with one name the one reached first in that walk is kept.
// The starting object itself is not entered.
void CollectByName(GameObject& object, std::map<std::string, GameObject*>& byName) {
    for (GameObject* child : object.Children()) {
        byName.emplace(child->Name(), child);  // the first of a name wins
        CollectByName(*child, byName);
    }
}

// Must follow the order of DialogButton: Snapshot casts the index to a button and Press casts the
// button back to an index.
constexpr std::array<const char*, 4> ButtonObjects = {"UpdateBtn", "RetryBtn", "DownloadBtn", "CancelBtn"};

std::string TextOf(const Platform::Engine::Ref<Platform::UI::Text>& label) {
    const auto* widget = label.Get();
    return widget ? widget->text() : std::string();
}

}  // namespace

std::optional<WindowWidgets> WindowWidgets::Find(std::string* missing) {
    const auto window = Platform::Engine::FindObjectOfType<HotfixWindow>();
    if (!window) {
        if (missing) *missing = "HotfixWindow";
        return std::nullopt;
    }
    std::map<std::string, GameObject*> byName;
    CollectByName(window->gameObject(), byName);

    std::vector<std::string> absent;
    // An object that exists but lacks the component T counts as absent, just like a missing one.
    const auto component = [&]<class T>(const char* name, Platform::Engine::Ref<T>& into) {
        const auto it = byName.find(name);
        T* found = it == byName.end() ? nullptr : it->second->GetComponent<T>();
        if (found)
            into = Platform::Engine::Ref<T>(found);
        else
            absent.emplace_back(name);
    };
    WindowWidgets widgets;
    component("ProgressSlider", widgets.slider_);
    component("ProgressUpText", widgets.upText_);
    component("ProgressValueText", widgets.valueText_);
    component("ProgressDownText", widgets.downText_);
    component("VersionText", widgets.versionText_);
    component("TitleText", widgets.titleText_);
    component("DesText", widgets.descriptionText_);
    for (std::size_t i = 0; i < ButtonObjects.size(); ++i) component(ButtonObjects[i], widgets.buttons_[i]);
    // The dialog is wanted as an object rather than a component, so it bypasses the lambda.
    if (const auto it = byName.find("Dialog"); it != byName.end())
        widgets.dialog_ = Platform::Engine::Ref<GameObject>(it->second);
    else
        absent.emplace_back("Dialog");

    // All lookups run before this check, so the caller gets the full list of missing names at
    // once, such as "TitleText, RetryBtn".
    if (!absent.empty()) {
        if (missing) {
            missing->clear();
            for (const auto& name : absent) *missing += (missing->empty() ? "" : ", ") + name;
        }
        return std::nullopt;
    }
    return widgets;
}

WindowSnapshot WindowWidgets::Snapshot() const {
    WindowSnapshot snapshot;
    if (const auto* slider = slider_.Get()) snapshot.progress = slider->value();
    snapshot.upText = TextOf(upText_);
    snapshot.valueText = TextOf(valueText_);
    snapshot.downText = TextOf(downText_);
    snapshot.versionText = TextOf(versionText_);
    const auto* dialog = dialog_.Get();
    // A hidden dialog leaves snapshot.dialog empty, whatever its texts still hold.
    if (dialog && dialog->ActiveInHierarchy()) {
        DialogSnapshot shown{TextOf(titleText_), TextOf(descriptionText_), {}};
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            const auto* button = buttons_[i].Get();
            if (button && button->gameObject().ActiveInHierarchy())
                shown.buttons.push_back(static_cast<DialogButton>(i));
        }
        snapshot.dialog = std::move(shown);
    }
    return snapshot;
}

bool WindowWidgets::Press(DialogButton button) const {
    // A button that is gone gives false; otherwise the answer is Click's own.
    auto* widget = buttons_[static_cast<std::size_t>(button)].Get();
    return widget && widget->Click();
}

void WindowWidgets::ObserveProgressCalls(std::function<void()> observer) const {
    if (auto* lowerText = downText_.Get()) lowerText->SetWriteObserver(std::move(observer));
}

}  // namespace LauncherApp
