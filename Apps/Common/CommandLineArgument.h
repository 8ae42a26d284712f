#pragma once
// One option of a program in Apps/, with the checks the programs share. An
// option is "--name=value", "--name value" (the value as the next word, read
// through CommandLineArguments) or the switch "--name"; "-h" is "--help". Every
// refusal is a UsageError whose message names the option; the programs print
// it as UsageLine() (ProgramInfo.h) does.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace AppCommandLine {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLineArguments;

struct CommandLineArgument {
    std::string name;                  // without the leading "--"
    // After the first "="; else the next word, taken the first time a value is asked for.
    mutable std::optional<std::string> value;

    // "--name" or "--name=value" (or "-h"); anything else is refused.
    static CommandLineArgument Split(const std::string& arg);

    // The value, which must be present and non-empty.
    std::string Required() const;
    // The value, which may be empty ("--name=" or "--name ''").
    std::string Text() const;
    // Refuses a value on a switch.
    void NoValue() const;
    // The value read as a whole number in [min, max].
    std::int64_t Integer(std::int64_t min, std::int64_t max) const;

private:
    friend class CommandLineArguments;
    // Without "=value": the command line the next word comes from, until it is taken.
    mutable CommandLineArguments* rest_ = nullptr;
    const std::optional<std::string>& Value() const;
};

// text read as a whole number in [min, max]; `what` names it in the message.
std::int64_t ParseInteger(std::string_view text, std::string_view what, std::int64_t min, std::int64_t max);

}  // namespace AppCommandLine
