/*
 * Runs DialogResponder::Decide on fixed dialogs and compares the decision with the expected one. A
 * responder is built from the allowed answers, in order of preference, and a bound on retries.
 * Each call then passes the dialog, the retries made so far and whether a keyboard is present, so
 * the tests need no state between calls.
 */
#include "Apps/Launcher/DialogResponder.h"

#include <gtest/gtest.h>

namespace LauncherApp {
namespace {

using Kind = DialogDecision::Kind;
using B = DialogButton;

const DialogSnapshot RetryDialog{"Network problem", "Please try again.", {B::Retry}};
const DialogSnapshot UpgradeDialog{"New version", "Please update.", {B::Update}};
const DialogSnapshot DownloadPrompt{"Download", "150.00MB?", {B::Download, B::Cancel}};

TEST(DialogResponderTest, PressesTheFirstAllowedAnswerTheDialogOffers) {
    struct Case {
        const char* name;
        std::vector<B> answers;
        DialogSnapshot dialog;
        int retries;
        bool keyboard;
        Kind kind;
        // Compared only when a press is expected; in the other rows it is a filler.
        B button;
    } cases[] = {
        {"retry offered", {B::Retry}, RetryDialog, 0, false, Kind::Press, B::Retry},
        {"preference order", {B::Cancel, B::Download}, DownloadPrompt, 0, false, Kind::Press, B::Cancel},
        {"skips answers not offered", {B::Retry, B::Download}, DownloadPrompt, 0, false, Kind::Press, B::Download},
        {"last retry allowed", {B::Retry}, RetryDialog, 2, false, Kind::Press, B::Retry},
        {"bound reached", {B::Retry}, RetryDialog, 3, false, Kind::RetriesUsedUp, B::Retry},
        {"bound reached, keyboard", {B::Retry}, RetryDialog, 3, true, Kind::RetriesUsedUp, B::Retry},
        {"no allowed answer", {B::Retry, B::Download}, UpgradeDialog, 0, false, Kind::DeadEnd, B::Retry},
        {"no answers at all", {}, RetryDialog, 0, false, Kind::DeadEnd, B::Retry},
        {"a keyboard asks the user", {}, UpgradeDialog, 0, true, Kind::WaitForUser, B::Retry},
        {"update allowed", {B::Update}, UpgradeDialog, 0, false, Kind::Press, B::Update},
    };
    for (const Case& c : cases) {
        // With a bound of 3, a count of 2 still presses Retry and a count of 3 does not. A
        // keyboard turns a dead end into waiting for the user, but does not lift the bound.
        const DialogResponder responder(c.answers, 3);
        const DialogDecision decision = responder.Decide(c.dialog, c.retries, c.keyboard);
        EXPECT_EQ(decision.kind, c.kind) << c.name;
        if (c.kind == Kind::Press) {
            EXPECT_EQ(decision.button, c.button) << c.name;
        }
        // These two kinds give up on the dialog, so they must say why.
        if (c.kind == Kind::DeadEnd || c.kind == Kind::RetriesUsedUp) {
            EXPECT_FALSE(decision.reason.empty()) << c.name;
        }
    }
}

// One retry is already made and the bound is 1, so Retry is passed over and Cancel, next in the
// list, is pressed. RetriesUsedUp is for when no other allowed answer is offered.
TEST(DialogResponderTest, ARetryRefusedByTheBoundFallsBackToAnotherOfferedAnswer) {
    const DialogSnapshot both{"t", "d", {B::Retry, B::Cancel}};
    const DialogResponder responder({B::Retry, B::Cancel}, 1);
    EXPECT_EQ(responder.Decide(both, 1, false).kind, Kind::Press);
    EXPECT_EQ(responder.Decide(both, 1, false).button, B::Cancel);
}

TEST(DialogResponderTest, ReasonNamesWhatWasOfferedAndWhatWasAllowed) {
    const DialogResponder responder({B::Retry, B::Download}, 3);
    const auto decision = responder.Decide(UpgradeDialog, 0, false);
    EXPECT_NE(decision.reason.find("Update"), std::string::npos);
    // The allowed answers appear joined by a comma in the order given to the constructor.
    EXPECT_NE(decision.reason.find("Retry, Download"), std::string::npos);
}

}  // namespace
}  // namespace LauncherApp
