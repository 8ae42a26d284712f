#pragma once
// The launcher: sets the app up from its folder (device profile, resources,
// localisation table, start scene), then drives the engine's frame loop in real
// time, shows the update window in the terminal and answers its dialogs (keys
// on a terminal, --on-dialog in scripts), until the game code reports that it
// runs or the run reaches a dead end (see LauncherExit).

#include <atomic>
#include <iosfwd>

#include "Apps/Launcher/LauncherExit.h"
#include "Apps/Launcher/LauncherOptions.h"

namespace LauncherApp {

class Launcher {
public:
    // `stop` is raised from outside (a signal handler) to end the run as quit by the user.
    Launcher(LauncherOptions options, std::ostream& out, std::ostream& err, const std::atomic<bool>& stop);

    LauncherExit Run();

private:
    LauncherOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    const std::atomic<bool>& stop_;
};

}  // namespace LauncherApp
