/*
 * Converts parsed JSON values by switching on their stored type, with one branch for each kind
 * that has a meaning in the target type. Number and flag conversions throw ConversionError on what
 * they cannot take, while text and date conversions return an empty optional. Dates go through the
 * text conversion first, and fractional numbers share FormatDouble with the overflow message.
 */
#include "Platform/Text/ValueConversion.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/GccFalsePositives.h"
#include "Platform/Text/ConversionError.h"
#include "Platform/Text/DateTimeText.h"

namespace Platform::Text {
namespace {

// A double holds both limits exactly, so comparing integers or rounded doubles with them is exact
// at the boundary.
constexpr double Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr double Int32Max = std::numeric_limits<std::int32_t>::max();

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

[[noreturn]] void Overflow(const std::string& text) {
    throw ConversionError("value " + text + " is outside the range of a 32-bit integer");
}

// Rounds by hand, so the result does not depend on the floating-point rounding mode. 2.5 has the
// even floor 2 and stays 2; 3.5 goes from 3 to 4; -2.5 has floor -3, which is odd, and goes up to
// -2.
std::int32_t RoundHalfToEven(double value) {
    if (!std::isfinite(value)) throw ConversionError("value " + nlohmann::json(value).dump() + " is not a finite number");
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    // Tested after rounding: 2147483647.4 still fits, but 2147483647.5 rounds to 2147483648 and is
    // refused. The fixed '.' keeps the message independent of the device's separator.
    if (whole < Int32Min || whole > Int32Max) Overflow(ValueConversion::FormatDouble(value, '.'));
    return static_cast<std::int32_t>(whole);
}

std::int32_t ParseInt32(std::string_view original) {
    std::string_view text = Trimmed(original);
    const bool negative = !text.empty() && text.front() == '-';
    // from_chars accepts a minus but no plus, so either sign is stripped here and only the minus
    // is put back. Parsing it together with the digits lets -2147483648 through, whose positive
    // counterpart would not fit.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    const std::string digits = (negative ? "-" : "") + std::string(text);
    RUNTIME_GCC_FALSE_POSITIVE_END
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Checks what follows the one stripped sign, so "+-5" is refused although from_chars would
    // read the remaining "-5".
    const bool allDigits = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    // Shape comes before range: from_chars moves past all the digits even when the number is too
    // large, so "99999999999" passes here and is reported as an overflow below.
    if (!allDigits || end != digits.data() + digits.size()) {
        throw ConversionError("text \"" + std::string(original) + "\" is not an integer");
    }
    if (error == std::errc::result_out_of_range) Overflow("\"" + std::string(original) + "\"");
    return value;
}

// Only the text is lowered, so the word must be passed in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
}

}  // namespace

std::int32_t ValueConversion::ToInt32(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::number_integer: {
            const auto number = value.get<std::int64_t>();
            if (number < Int32Min || number > Int32Max) Overflow(std::to_string(number));
            return static_cast<std::int32_t>(number);
        }
        case nlohmann::json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            // Compared as unsigned, because values above the signed 64-bit range can arrive here
            // and must not wrap to negative. No lower bound is needed.
            if (number > static_cast<std::uint64_t>(Int32Max)) Overflow(std::to_string(number));
            return static_cast<std::int32_t>(number);
        }
        case nlohmann::json::value_t::number_float: return RoundHalfToEven(value.get<double>());
        case nlohmann::json::value_t::boolean: return value.get<bool>() ? 1 : 0;
        case nlohmann::json::value_t::null: return 0;
        case nlohmann::json::value_t::string: return ParseInt32(value.get_ref<const std::string&>());
        default: throw ConversionError("an " + std::string(value.type_name()) + " is not an integer");
    }
}

bool ValueConversion::ToBoolean(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::boolean: return value.get<bool>();
        case nlohmann::json::value_t::null: return false;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return value.get<double>() != 0.0;
        case nlohmann::json::value_t::string: {
            // A view into the string held by the JSON value, valid while that value lives; the
            // error below quotes the untrimmed text.
            const std::string_view text = Trimmed(value.get_ref<const std::string&>());
            if (EqualsIgnoringCase(text, "true")) return true;
            if (EqualsIgnoringCase(text, "false")) return false;
            throw ConversionError("text \"" + value.get<std::string>() + "\" is not a flag (true or false)");
        }
        default: throw ConversionError("an " + std::string(value.type_name()) + " is not a flag");
    }
}

std::optional<std::string> ValueConversion::ToText(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string: return value.get<std::string>();
        case nlohmann::json::value_t::null: return std::nullopt;
        case nlohmann::json::value_t::boolean: return value.get<bool>() ? "True" : "False";
        case nlohmann::json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_float:
            return FormatDouble(value.get<double>(), App::Application::decimalSeparator());
        case nlohmann::json::value_t::object: return "[object]";
        case nlohmann::json::value_t::array: return "[array]";
        RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
        default: return "[" + std::string(value.type_name()) + "]";
        RUNTIME_GCC_FALSE_POSITIVE_END
    }
}

std::optional<DateTime> ValueConversion::ToDateTime(const nlohmann::json& value) {
    // Any non-null value gets a text, so numbers, flags and placeholders reach the date parser and
    // fail there: 2026 becomes "2026", which lacks the month, and the result is empty.
    const std::optional<std::string> text = ToText(value);
    if (!text) return std::nullopt;
    return DateTimeText::ParseToLocal(*text);
}

std::string ValueConversion::FormatDouble(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision argument to_chars writes the shortest text that reads back to the same
    // double, and it ignores the locale, so the point is always '.' before the replacement below.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars adds no terminating zero, so the end pointer sets the length.
    std::string text(buffer, error == std::errc{} ? end : buffer);
    for (char& c : text) {
        if (c == '.') c = decimalSeparator;
        if (c == 'e') c = 'E';
    }
    return text;
}

}  // namespace Platform::Text
