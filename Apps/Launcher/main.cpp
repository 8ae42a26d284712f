// The launcher app: see Launcher.h and LauncherOptions::Usage().

#include <iostream>
#include <string>
#include <vector>

#include "Apps/Common/StopSignals.h"
#include "Apps/Launcher/Launcher.h"
#include "Apps/Launcher/LauncherOptions.h"

int main(int argc, char** argv) {
    using namespace LauncherApp;
    LauncherOptions options;
    try {
        options = LauncherOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "Launcher: " << error.what() << "\n";
        return ExitCode(LauncherExit::UsageError);
    }
    if (options.help) {
        std::cout << LauncherOptions::Usage();
        return 0;
    }
    const auto& stopRequested = AppCommandLine::InstallStopHandlers();
    return ExitCode(Launcher(std::move(options), std::cout, std::cerr, stopRequested).Run());
}
