/*
 * Reads a command line one option at a time. Next splits a word into name and value; without an
 * "=", the argument keeps a pointer back to its CommandLineArguments, and the first reader that
 * needs a value pulls the next word through it. Both move the same cursor, next_, so a value must
 * be read before Next is called again, and the CommandLineArguments must outlive its arguments.
 */
#include "Apps/Common/CommandLineArgument.h"

#include <charconv>
#include <utility>

#include "Apps/Common/CommandLineArguments.h"

namespace AppCommandLine {

CommandLineArgument CommandLineArgument::Split(const std::string& arg) {
    CommandLineArgument argument;
    if (arg == "-h") {
        argument.name = "help";
        return argument;
    }
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) throw UsageError("unexpected argument \"" + arg + "\"");
    // Just the first "=" splits: in "--name=a=b" it is at index 6, so the name is the 4 characters
    // from index 2 and the value is "a=b".
    const auto equals = arg.find('=');
    argument.name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (equals != std::string::npos) argument.value = arg.substr(equals + 1);
    return argument;
}

const std::optional<std::string>& CommandLineArgument::Value() const {
    // rest_ is cleared even when no word was available, so repeated reads never take a second
    // word.
    if (!value && rest_) value = std::exchange(rest_, nullptr)->TakeValue();
    return value;
}

std::string CommandLineArgument::Required() const {
    const auto& text = Value();
    if (!text || text->empty())
        throw UsageError("--" + name + " needs a value (--" + name + "=VALUE or --" + name + " VALUE)");
    return *text;
}

std::string CommandLineArgument::Text() const {
    const auto& text = Value();
    if (!text) throw UsageError("--" + name + " needs a value (--" + name + "=VALUE or --" + name + " VALUE)");
    return *text;
}

void CommandLineArgument::NoValue() const {
    // Tests the field and not Value(), which would swallow the word after a switch.
    if (value) throw UsageError("--" + name + " takes no value");
}

std::int64_t CommandLineArgument::Integer(std::int64_t min, std::int64_t max) const {
    return ParseInteger(Required(), "--" + name, min, max);
}

std::optional<CommandLineArgument> CommandLineArguments::Next() {
    if (next_ >= args_.size()) return std::nullopt;
    CommandLineArgument argument = CommandLineArgument::Split(args_[next_++]);
    if (!argument.value) argument.rest_ = this;
    return argument;
}

std::optional<std::string> CommandLineArguments::TakeValue() {
    // A single dash does not mark an option here, so "-5" can be a value.
    if (next_ >= args_.size() || args_[next_].rfind("--", 0) == 0 || args_[next_] == "-h") return std::nullopt;
    return args_[next_++];
}

std::int64_t ParseInteger(std::string_view text, std::string_view what, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12x"; empty text already fails in from_chars.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not \"" + std::string(text) + "\"");
    }
    return value;
}

}  // namespace AppCommandLine
