/*
 * Turns a command-line word into a dialog button by comparing it with the lower-cased button
 * names, and looks up whether a dialog shows a given button.
 */
#include "Apps/Launcher/WindowSnapshot.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace LauncherApp {

std::optional<DialogButton> DialogButtonFromWord(std::string_view word) {
    for (DialogButton button :
         {DialogButton::Update, DialogButton::Retry, DialogButton::Download, DialogButton::Cancel}) {
        std::string lower(DialogButtonName(button));
        // Taken as unsigned char because std::tolower is undefined for negative values.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (word == lower) return button;
    }
    return std::nullopt;
}

bool DialogSnapshot::Offers(DialogButton button) const {
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

}  // namespace LauncherApp
