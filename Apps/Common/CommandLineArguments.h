#pragma once
// A command line of a program in Apps/, read option by option (see CommandLineArgument).

#include <optional>
#include <string>
#include <vector>

#include "Apps/Common/CommandLineArgument.h"

namespace AppCommandLine {

// The words of a command line, option by option.
class CommandLineArguments {
public:
    explicit CommandLineArguments(std::vector<std::string> args) : args_(std::move(args)) {}

    // The next option; absent after the last. Throws UsageError for a word that is no option.
    std::optional<CommandLineArgument> Next();

private:
    friend struct CommandLineArgument;
    // The next word as a value, unless it is an option itself ("--...").
    std::optional<std::string> TakeValue();

    std::vector<std::string> args_;
    std::size_t next_ = 0;
};

}  // namespace AppCommandLine
