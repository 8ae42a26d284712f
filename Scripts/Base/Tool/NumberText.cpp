#include "Scripts/Base/Tool/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "Platform/Engine/GccFalsePositives.h"
#include "Scripts/Base/Tool/FoundationErrors.h"

namespace NumberText {
namespace {

bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimNumberSpace(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

template <class Int>
Int ParseInteger(std::string_view text, const char* typeName) {
    std::string_view body = TrimNumberSpace(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) throw FormatError(Quoted(text) + " is not an integer");
    for (char c : body) {
        if (!IsDigit(c)) throw FormatError(Quoted(text) + " is not an integer");
    }
    // Read the digits with their sign so the most negative value fits.
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
    std::string digits = negative ? "-" + std::string(body) : std::string(body);
    RUNTIME_GCC_FALSE_POSITIVE_END
    Int value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw OverflowError(Quoted(text) + " does not fit a " + typeName + " integer");
    }
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        throw FormatError(Quoted(text) + " is not an integer");
    }
    return value;
}

// The pieces of a float text that fits the grammar.
struct FloatParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    std::string_view exponentDigits;
};

bool SplitFloat(std::string_view text, char separator, FloatParts& parts) {
    std::string_view rest = TrimNumberSpace(text);
    auto takeDigits = [&rest]() {
        std::size_t count = 0;
        while (count < rest.size() && IsDigit(rest[count])) ++count;
        std::string_view digits = rest.substr(0, count);
        rest.remove_prefix(count);
        return digits;
    };
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        parts.negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    parts.integerDigits = takeDigits();
    if (!rest.empty() && rest.front() == separator) {
        rest.remove_prefix(1);
        parts.fractionDigits = takeDigits();
    }
    if (parts.integerDigits.empty() && parts.fractionDigits.empty()) return false;
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        rest.remove_prefix(1);
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            parts.exponentNegative = rest.front() == '-';
            rest.remove_prefix(1);
        }
        parts.exponentDigits = takeDigits();
        if (parts.exponentDigits.empty()) return false;
    }
    return rest.empty();
}

// Decimal magnitude of a non-zero value: > 0 means at least 1, saturating.
long long DecimalMagnitude(const FloatParts& parts) {
    constexpr long long limit = 1'000'000'000'000LL;
    long long exponent = 0;
    for (char c : parts.exponentDigits) {
        exponent = exponent * 10 + (c - '0');
        if (exponent > limit) break;
    }
    if (parts.exponentNegative) exponent = -exponent;
    std::string_view integer = parts.integerDigits;
    while (!integer.empty() && integer.front() == '0') integer.remove_prefix(1);
    if (!integer.empty()) return static_cast<long long>(integer.size()) + exponent;
    long long leadingZeros = 0;
    for (char c : parts.fractionDigits) {
        if (c != '0') break;
        ++leadingZeros;
    }
    return exponent - leadingZeros;
}

}  // namespace

std::size_t WhiteSpaceLengthAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    auto byte = [&text, pos](std::size_t offset) {
        return pos + offset < text.size() ? static_cast<unsigned char>(text[pos + offset]) : 0u;
    };
    const unsigned first = byte(0);
    if (first == 0x20 || (first >= 0x09 && first <= 0x0D)) return 1;
    if (first == 0xC2) return (byte(1) == 0x85 || byte(1) == 0xA0) ? 2 : 0;  // U+0085, U+00A0
    if (first == 0xE1) return (byte(1) == 0x9A && byte(2) == 0x80) ? 3 : 0;  // U+1680
    if (first == 0xE3) return (byte(1) == 0x80 && byte(2) == 0x80) ? 3 : 0;  // U+3000
    if (first == 0xE2) {
        const unsigned second = byte(1);
        const unsigned third = byte(2);
        if (second == 0x80) {
            // U+2000..U+200A, U+2028, U+2029, U+202F
            if ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF) return 3;
        }
        if (second == 0x81 && third == 0x9F) return 3;  // U+205F
    }
    return 0;
}

bool IsAllWhiteSpace(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = WhiteSpaceLengthAt(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

std::int32_t ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text, "32-bit"); }

std::int64_t ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text, "64-bit"); }

bool ParseFlag(std::string_view text) {
    // Padding is white space (multi-byte too) or NUL, on either side of the word.
    auto paddingAt = [](std::string_view t, std::size_t pos) {
        return t[pos] == '\0' ? std::size_t{1} : WhiteSpaceLengthAt(t, pos);
    };
    std::string_view word = text;
    while (!word.empty()) {
        const std::size_t length = paddingAt(word, 0);
        if (length == 0) break;
        word.remove_prefix(length);
    }
    for (bool trimmed = true; trimmed && !word.empty();) {
        trimmed = false;
        for (std::size_t length = 1; length <= 3 && length <= word.size(); ++length) {
            if (paddingAt(word, word.size() - length) == length) {
                word.remove_suffix(length);
                trimmed = true;
                break;
            }
        }
    }
    auto equalsIgnoringCase = [&word](std::string_view expected) {
        if (word.size() != expected.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = word[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != expected[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    throw FormatError(Quoted(text) + " is not a flag (true or false)");
}

FloatRead ReadFloat(std::string_view text, char decimalSeparator) {
    FloatParts parts;
    if (!SplitFloat(text, decimalSeparator, parts)) return {FloatReadStatus::BadForm, 0.0f};

    std::string normal;
    normal.reserve(text.size() + 4);
    if (parts.negative) normal += '-';
    normal += parts.integerDigits.empty() ? std::string_view("0") : parts.integerDigits;
    if (!parts.fractionDigits.empty()) {
        normal += '.';
        normal += parts.fractionDigits;
    }
    if (!parts.exponentDigits.empty()) {
        normal += 'e';
        if (parts.exponentNegative) normal += '-';
        normal += parts.exponentDigits;
    }

    float value = 0.0f;
    auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (error == std::errc{} && end == normal.data() + normal.size()) return {FloatReadStatus::Ok, value};
    if (error == std::errc::result_out_of_range) {
        if (DecimalMagnitude(parts) <= 0) {
            // Too small for a float: it reads as zero, like every underflow.
            return {FloatReadStatus::Ok, parts.negative ? -0.0f : 0.0f};
        }
        return {FloatReadStatus::OutOfRange, 0.0f};
    }
    return {FloatReadStatus::BadForm, 0.0f};
}

}  // namespace NumberText
