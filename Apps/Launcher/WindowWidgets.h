#pragma once
// The update window's widgets, found by their object names under the object
// that carries the HotfixWindow component (the start scene's layout; hidden
// objects included):
//   ProgressSlider, ProgressUpText, ProgressValueText, ProgressDownText, VersionText,
//   Dialog (shown and hidden as a whole) with TitleText, DesText,
//   UpdateBtn, RetryBtn, DownloadBtn, CancelBtn.
// Holds weak references only: a widget that is gone reads as empty.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "Apps/Launcher/WindowSnapshot.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

namespace LauncherApp {

class WindowWidgets {
public:
    // Finds the loaded window; absent, with the missing names in `missing`, when
    // there is no window or it lacks a widget.
    static std::optional<WindowWidgets> Find(std::string* missing = nullptr);

    WindowSnapshot Snapshot() const;

    // Presses a button of the dialog; false when the press did not reach it
    // (hidden, or gone).
    bool Press(DialogButton button) const;

    // `observer` is called after every progress call of the window, also one that
    // changes nothing (an empty function stops it). A progress call writes the
    // slider, the upper text, the percentage and, last, the lower text, so a
    // write of the lower text ends one.
    void ObserveProgressCalls(std::function<void()> observer) const;

private:
    Platform::Engine::Ref<Platform::UI::Slider> slider_;
    Platform::Engine::Ref<Platform::UI::Text> upText_;
    Platform::Engine::Ref<Platform::UI::Text> valueText_;
    Platform::Engine::Ref<Platform::UI::Text> downText_;
    Platform::Engine::Ref<Platform::UI::Text> versionText_;
    Platform::Engine::Ref<Platform::Engine::GameObject> dialog_;
    Platform::Engine::Ref<Platform::UI::Text> titleText_;
    Platform::Engine::Ref<Platform::UI::Text> descriptionText_;
    // In the order of DialogButton.
    std::array<Platform::Engine::Ref<Platform::UI::Button>, 4> buttons_;
};

}  // namespace LauncherApp
