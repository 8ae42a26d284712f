#pragma once
// The launcher's exit codes: 0 only when the game runs; every dead end has its own.

#include <string_view>

namespace LauncherApp {

enum class LauncherExit : int {
    GameRunning = 0,       // the game scene is loaded and the game code reports that it runs
    StartFailed = 1,       // the app folder, profile or start scene is unusable
    UsageError = 2,        // a bad command line
    DeadEnd = 3,           // a dialog that no allowed answer leaves
    RetriesUsedUp = 4,     // Retry would be pressed once more than --max-retries allows
    TimeLimit = 5,         // --time-limit passed before the game ran
    UpdateRequired = 6,    // the upgrade dialog was answered with Update: this app version cannot go on
    DownloadDeclined = 7,  // the download prompt was answered with Cancel: nothing more runs
    ChainStopped = 8,      // the update chain ended with no dialog open and the game not started,
                           // or the game started and its scene failed to load
    QuitByUser = 130,      // q or Ctrl-C
};

constexpr int ExitCode(LauncherExit exit) { return static_cast<int>(exit); }

constexpr std::string_view LauncherExitName(LauncherExit exit) {
    switch (exit) {
        case LauncherExit::GameRunning: return "game running";
        case LauncherExit::StartFailed: return "start failed";
        case LauncherExit::UsageError: return "usage error";
        case LauncherExit::DeadEnd: return "dead end";
        case LauncherExit::RetriesUsedUp: return "retries used up";
        case LauncherExit::TimeLimit: return "time limit";
        case LauncherExit::UpdateRequired: return "update required";
        case LauncherExit::DownloadDeclined: return "download declined";
        case LauncherExit::ChainStopped: return "update chain stopped";
        case LauncherExit::QuitByUser: return "quit by the user";
    }
    return "unknown";
}

}  // namespace LauncherApp
