#pragma once
// Decides how the launcher answers a dialog of the update window when a script
// answers for the user (--on-dialog): the first allowed answer that the dialog
// offers is pressed. Retry is bounded: once it was pressed `maxRetries` times,
// a dialog that only Retry would leave ends the run. A dialog that no allowed
// answer leaves waits for the keyboard when there is one, else ends the run.

#include <string>
#include <vector>

#include "Apps/Launcher/WindowSnapshot.h"

namespace LauncherApp {

struct DialogDecision {
    enum class Kind {
        Press,          // press `button`
        WaitForUser,    // a keyboard answers
        DeadEnd,        // no allowed answer, nobody to ask
        RetriesUsedUp,  // only Retry would leave it, and the bound is reached
    };
    Kind kind = Kind::WaitForUser;
    DialogButton button = DialogButton::Retry;
    std::string reason;  // for the dead ends: readable

    bool operator==(const DialogDecision&) const = default;
};

class DialogResponder {
public:
    DialogResponder(std::vector<DialogButton> answers, int maxRetries)
        : answers_(std::move(answers)), maxRetries_(maxRetries) {}

    DialogDecision Decide(const DialogSnapshot& dialog, int retriesPressed, bool keyboard) const;

private:
    std::vector<DialogButton> answers_;  // in order of preference
    int maxRetries_;
};

}  // namespace LauncherApp
