// The launcher app: see Launcher.h and LauncherOptions::Usage().

#include <iostream>
#include <string>
#include <vector>

#include "Apps/Common/ProgramInfo.h"
#include "Apps/Common/StopSignals.h"
#include "Apps/Launcher/Launcher.h"
#include "Apps/Launcher/LauncherOptions.h"

// Help and version requests are answered before the options are parsed, so a bad option beside
// them does not turn into a usage error.
int main(int argc, char** argv) {
    using namespace LauncherApp;
    const std::vector<std::string> args(argv + 1, argv + argc);
    switch (AppCommandLine::FindInfoRequest(args)) {
        case AppCommandLine::InfoRequest::Help: std::cout << LauncherOptions::Usage(); return 0;
        case AppCommandLine::InfoRequest::Version: std::cout << AppCommandLine::VersionLine("Launcher"); return 0;
        case AppCommandLine::InfoRequest::None: break;
    }
    LauncherOptions options;
    try {
        options = LauncherOptions::Parse(args);
    } catch (const UsageError& error) {
        // The error goes to stderr, leaving stdout to the regular output.
        std::cerr << AppCommandLine::UsageLine("Launcher", error.what());
        return ExitCode(LauncherExit::UsageError);
    }
    // Installed before the launcher is built, so the stop state it receives is already wired up
    // when Run begins. Usage errors have returned by now.
    const auto& stopRequested = AppCommandLine::InstallStopHandlers();
    return ExitCode(Launcher(std::move(options), std::cout, std::cerr, stopRequested).Run());
}
