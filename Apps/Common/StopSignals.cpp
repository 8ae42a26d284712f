#include "Apps/Common/StopSignals.h"

#include <csignal>

namespace {

// A lock-free atomic is one of the few things a signal handler may touch.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RequestStop(int) { stopRequested.store(true); }

}  // namespace

namespace AppCommandLine {

const std::atomic<bool>& InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return stopRequested;
}

}  // namespace AppCommandLine
