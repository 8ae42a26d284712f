#include "Apps/Common/CommandLineArgument.h"

#include <charconv>

namespace AppCommandLine {

CommandLineArgument CommandLineArgument::Split(const std::string& arg) {
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) throw UsageError("unexpected argument \"" + arg + "\"");
    const auto equals = arg.find('=');
    if (equals == std::string::npos) return {arg.substr(2), std::nullopt};
    return {arg.substr(2, equals - 2), arg.substr(equals + 1)};
}

std::string CommandLineArgument::Required() const {
    if (!value || value->empty()) throw UsageError("--" + name + " needs a value (--" + name + "=...)");
    return *value;
}

void CommandLineArgument::NoValue() const {
    if (value) throw UsageError("--" + name + " takes no value");
}

std::int64_t CommandLineArgument::Integer(std::int64_t min, std::int64_t max) const {
    return ParseInteger(Required(), "--" + name, min, max);
}

std::int64_t ParseInteger(std::string_view text, std::string_view what, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not \"" + std::string(text) + "\"");
    }
    return value;
}

}  // namespace AppCommandLine
