/*
 * Recognises the requests for help or version and formats the lines that programs share.
 */
#include "Apps/Common/ProgramInfo.h"

#include <algorithm>

namespace AppCommandLine {

// Compares whole words without splitting them, so a malformed option elsewhere on the line does
// not keep the help request from being found.
InfoRequest FindInfoRequest(const std::vector<std::string>& args) {
    // Help wins: "--version --help" explains the program.
    if (std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; }))
        return InfoRequest::Help;
    if (std::find(args.begin(), args.end(), "--version") != args.end()) return InfoRequest::Version;
    return InfoRequest::None;
}

std::string VersionLine(std::string_view program) { return std::string(program) + " " + GAME_RUNTIME_VERSION + "\n"; }

std::string UsageLine(std::string_view program, std::string_view message) {
    return std::string(program) + ": " + std::string(message) + "; see --help\n";
}

}  // namespace AppCommandLine
