#include "Scripts/Base/Tool/StringExtension.h"

#include <array>
#include <string_view>

#include "Scripts/Base/Tool/ByteHash.h"
#include "Scripts/Base/Tool/DeviceNumberFormat.h"
#include "Scripts/Base/Tool/FoundationErrors.h"
#include "Scripts/Base/Tool/NumberText.h"
#include "Scripts/Base/Tool/Utf8Characters.h"

namespace {

std::string_view Required(StringExtension::OptionalText text, const char* operation, const char* argument) {
    if (!text) throw ArgumentError(std::string(operation) + ": " + argument + " is absent");
    return *text;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool StringExtension::IsNull(OptionalText source) { return !source || source->empty() || *source == "null"; }

std::optional<std::vector<std::string>> StringExtension::SplitToArray(OptionalText str, OptionalText flag) {
    if (IsNull(str)) return std::nullopt;
    const std::string_view text = *str;
    const std::vector<std::string_view> separators = Utf8Characters::Split(Required(flag, "SplitToArray", "flag"));

    auto separatorLengthAt = [&](std::size_t pos) -> std::size_t {
        if (separators.empty()) return NumberText::WhiteSpaceLengthAt(text, pos);
        for (std::string_view separator : separators) {
            if (text.substr(pos, separator.size()) == separator) return separator.size();
        }
        return 0;
    };

    std::vector<std::string> pieces;
    std::size_t pieceStart = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = separatorLengthAt(pos);
        if (length == 0) {
            ++pos;
            continue;
        }
        pieces.emplace_back(text.substr(pieceStart, pos - pieceStart));
        pos += length;
        pieceStart = pos;
    }
    pieces.emplace_back(text.substr(pieceStart));
    return pieces;
}

std::string StringExtension::RemoveStr(OptionalText source, OptionalText flag, bool removeAllFlag) {
    const std::string_view text = Required(source, "RemoveStr", "source");
    const std::string_view pattern = Required(flag, "RemoveStr", "flag");
    if (pattern.empty()) return std::string(text);

    if (!removeAllFlag) {
        const std::size_t at = text.find(pattern);
        if (at == std::string_view::npos) return std::string(text);
        std::string result(text.substr(0, at));
        result += text.substr(at + pattern.size());
        return result;
    }

    // Removing the leftmost occurrence again and again until none is left gives
    // the same text as one pass that drops the pattern whenever the output so far
    // ends with it: the part before a removal never holds an occurrence.
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        result += c;
        if (result.size() >= pattern.size() &&
            std::string_view(result).substr(result.size() - pattern.size()) == pattern) {
            result.resize(result.size() - pattern.size());
        }
    }
    return result;
}

std::int32_t StringExtension::GetIntByHexStr(OptionalText hex) {
    const std::string_view text = Required(hex, "GetIntByHexStr", "hex");
    // The prefix is two characters, not two bytes: a multi-byte character is skipped whole.
    const std::vector<std::string_view> characters = Utf8Characters::Split(text);
    if (characters.size() < 2) {
        throw OutOfRangeError("GetIntByHexStr: \"" + std::string(text) + "\" is shorter than its two-character prefix");
    }
    const std::string_view digits = text.substr(characters[0].size() + characters[1].size());
    if (digits.empty()) throw FormatError("GetIntByHexStr: \"" + std::string(text) + "\" has no hexadecimal digits");
    for (char c : digits) {
        if (HexDigitValue(c) < 0) {
            throw FormatError("GetIntByHexStr: \"" + std::string(text) + "\" holds a non-hexadecimal character");
        }
    }
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (significant == 0 && digit == 0) continue;
        if (++significant > 8) {
            throw OverflowError("GetIntByHexStr: \"" + std::string(text) + "\" has more than eight significant digits");
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

float StringExtension::ToFloatWithLanguage(OptionalText source) {
    return ToFloatWithLanguage(source, DeviceNumberFormat::DecimalSeparator());
}

float StringExtension::ToFloatWithLanguage(OptionalText source, char decimalSeparator) {
    const std::string_view text = Required(source, "ToFloatWithLanguage", "source");
    auto overflow = [&text]() {
        return OverflowError("ToFloatWithLanguage: \"" + std::string(text) + "\" is beyond a 32-bit float");
    };

    NumberText::FloatRead first = NumberText::ReadFloat(text, decimalSeparator);
    if (first.status == NumberText::FloatReadStatus::Ok) return first.value;
    if (first.status == NumberText::FloatReadStatus::OutOfRange) throw overflow();

    // Only a failure of form gets the second reading, with "," in place of ".".
    std::string swapped(text);
    for (char& c : swapped) {
        if (c == '.') c = ',';
    }
    NumberText::FloatRead second = NumberText::ReadFloat(swapped, decimalSeparator);
    if (second.status == NumberText::FloatReadStatus::Ok) return second.value;
    if (second.status == NumberText::FloatReadStatus::OutOfRange) throw overflow();
    throw FormatError("ToFloatWithLanguage: \"" + std::string(text) + "\" is not a number");
}

std::int32_t StringExtension::ParseSegment(OptionalText segment) {
    if (!segment) return 0;
    try {
        return NumberText::ParseInt32(*segment);
    } catch (const FoundationError&) {
        return 0;
    }
}

std::int32_t StringExtension::CompareVersion(OptionalText version1, OptionalText version2) {
    const bool firstMissing = !version1 || version1->empty();
    const bool secondMissing = !version2 || version2->empty();
    if (firstMissing && secondMissing) return 0;
    if (firstMissing) return -1;
    if (secondMissing) return 1;

    auto segments = [](std::string_view version) {
        std::vector<std::string_view> pieces;
        std::size_t start = 0;
        for (std::size_t dot = version.find('.'); dot != std::string_view::npos; dot = version.find('.', start)) {
            pieces.push_back(version.substr(start, dot - start));
            start = dot + 1;
        }
        pieces.push_back(version.substr(start));
        return pieces;
    };
    const auto first = segments(*version1);
    const auto second = segments(*version2);
    for (std::size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
        const std::int32_t a = i < first.size() ? ParseSegment(first[i]) : 0;
        const std::int32_t b = i < second.size() ? ParseSegment(second[i]) : 0;
        if (a > b) return 1;
        if (a < b) return -1;
    }
    return 0;
}

std::int32_t StringExtension::GetBytesHashCode(std::optional<std::span<const std::uint8_t>> bytes) {
    if (!bytes) return 0;
    return ByteHash(*bytes);
}

std::int64_t StringExtension::GetHash(OptionalText value) {
    if (!value || NumberText::IsAllWhiteSpace(*value)) return 0;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(value->data()), value->size());
    const std::int64_t widened = GetBytesHashCode(bytes);
    return widened < 0 ? -widened : widened;
}

std::string StringExtension::FormatBytes(std::int64_t bytes) {
    return FormatBytes(bytes, DeviceNumberFormat::DecimalSeparator());
}

std::string StringExtension::FormatBytes(std::int64_t bytes, char decimalSeparator) {
    static constexpr std::array<std::string_view, 5> units = {"B", "KB", "MB", "GB", "TB"};
    if (bytes < 1024) return std::to_string(bytes) + decimalSeparator + "00" + std::string(units[0]);

    // The value is bytes / 1024^n, an exact binary fraction; work on it in whole
    // hundredths so the two decimals round half away from zero, as text formats do.
    const auto amount = static_cast<unsigned __int128>(static_cast<double>(bytes));
    unsigned __int128 divisor = 1;
    std::size_t unit = 0;
    while (unit + 1 < units.size() && amount >= divisor * 1024) {
        divisor *= 1024;
        ++unit;
    }
    const unsigned __int128 hundredths = (amount * 100 + divisor / 2) / divisor;
    const auto whole = static_cast<unsigned long long>(hundredths / 100);
    const auto cents = static_cast<unsigned>(hundredths % 100);
    std::string text = std::to_string(whole);
    text += decimalSeparator;
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    text += units[unit];
    return text;
}
