#pragma once
// Ctrl-C and SIGTERM ask a program in Apps/ to stop at its next check instead of
// killing it, so it can tidy up (stop servers, write its summary) first.

#include <atomic>

namespace AppCommandLine {

// Installs the handlers for SIGINT and SIGTERM; the flag they set turns true on
// the first of them and stays true.
const std::atomic<bool>& InstallStopHandlers();

}  // namespace AppCommandLine
