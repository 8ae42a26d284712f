// The launcher app: see Launcher.h and LauncherOptions::Usage().

#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "Apps/Launcher/Launcher.h"
#include "Apps/Launcher/LauncherOptions.h"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) { stopRequested.store(true); }

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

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
    InstallStopHandlers();
    return ExitCode(Launcher(std::move(options), std::cout, std::cerr, stopRequested).Run());
}
