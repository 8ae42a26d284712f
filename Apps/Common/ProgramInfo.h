#pragma once
// What every program in Apps/ answers the same way: --help/-h, --version and the
// form of a usage error.

#include <string>
#include <string_view>
#include <vector>

namespace AppCommandLine {

// What a command line asks for instead of a run: "--help"/"-h" or "--version" as a word of it.
enum class InfoRequest { None, Help, Version };
InfoRequest FindInfoRequest(const std::vector<std::string>& args);

// "<program> <version of the project>".
std::string VersionLine(std::string_view program);

// The line a program prints on stderr for a usage error: "<program>: <message>; see --help".
std::string UsageLine(std::string_view program, std::string_view message);

}  // namespace AppCommandLine
