#include "Apps/Launcher/DialogResponder.h"

namespace LauncherApp {
namespace {

std::string Names(const std::vector<DialogButton>& buttons) {
    std::string names;
    for (DialogButton button : buttons) names += (names.empty() ? "" : ", ") + std::string(DialogButtonName(button));
    return names.empty() ? "none" : names;
}

}  // namespace

DialogDecision DialogResponder::Decide(const DialogSnapshot& dialog, int retriesPressed, bool keyboard) const {
    bool retryRefused = false;
    for (DialogButton answer : answers_) {
        if (!dialog.Offers(answer)) continue;
        if (answer == DialogButton::Retry && retriesPressed >= maxRetries_) {
            retryRefused = true;
            continue;
        }
        return {DialogDecision::Kind::Press, answer, {}};
    }
    if (retryRefused)
        return {DialogDecision::Kind::RetriesUsedUp, DialogButton::Retry,
                "Retry was pressed " + std::to_string(retriesPressed) +
                    " time(s), as many as --max-retries=" + std::to_string(maxRetries_) + " allows"};
    if (keyboard) return {DialogDecision::Kind::WaitForUser, DialogButton::Retry, {}};
    return {DialogDecision::Kind::DeadEnd, DialogButton::Retry,
            "the dialog offers " + Names(dialog.buttons) + "; the allowed answers are " + Names(answers_)};
}

}  // namespace LauncherApp
