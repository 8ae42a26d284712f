#pragma once
// The "--name" / "--name=value" options the programs in Apps/ take, with the
// checks they share. Every refusal is a UsageError whose message names the option.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace AppCommandLine {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLineArgument {
    std::string name;                  // without the leading "--"
    std::optional<std::string> value;  // after the first "="

    // "--name" or "--name=value"; anything else is refused.
    static CommandLineArgument Split(const std::string& arg);

    // The value, which must be present and non-empty.
    std::string Required() const;
    // Refuses a value on a switch.
    void NoValue() const;
    // The value read as a whole number in [min, max].
    std::int64_t Integer(std::int64_t min, std::int64_t max) const;
};

// text read as a whole number in [min, max]; `what` names it in the message.
std::int64_t ParseInteger(std::string_view text, std::string_view what, std::int64_t min, std::int64_t max);

}  // namespace AppCommandLine
