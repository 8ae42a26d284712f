#pragma once
// What the update window shows at one moment, read off its widgets: the
// progress (slider, upper text, percentage, lower text), the version label and
// the dialog with its visible buttons. Views render snapshots and compare them
// to tell whether anything changed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LauncherApp {

enum class DialogButton { Update, Retry, Download, Cancel };

constexpr std::string_view DialogButtonName(DialogButton button) {
    switch (button) {
        case DialogButton::Update: return "Update";
        case DialogButton::Retry: return "Retry";
        case DialogButton::Download: return "Download";
        case DialogButton::Cancel: return "Cancel";
    }
    return "?";
}

// "retry" -> Retry (lower case, as on the command line); absent for other words.
std::optional<DialogButton> DialogButtonFromWord(std::string_view word);

struct DialogSnapshot {
    std::string title;
    std::string description;
    std::vector<DialogButton> buttons;  // visible ones, in the order Update, Retry, Download, Cancel

    bool Offers(DialogButton button) const;
    bool operator==(const DialogSnapshot&) const = default;
};

struct WindowSnapshot {
    float progress = 0.0f;
    std::string upText;
    std::string valueText;  // the percentage label as the window wrote it ("45.00%")
    std::string downText;
    std::string versionText;
    std::optional<DialogSnapshot> dialog;  // absent while the dialog is hidden

    bool operator==(const WindowSnapshot&) const = default;
};

}  // namespace LauncherApp
