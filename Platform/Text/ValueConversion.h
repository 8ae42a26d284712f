#pragma once
// The general conversions of a parsed JSON value to a number, a flag, a text or
// a date, in the device's current number format (its decimal separator):
//
//   ToInt32     integers as they are (outside 32 bits: error); fractions to the
//               nearest integer, halves to the even one; true/false 1/0; null 0;
//               a text holding an integer ([ws][+|-]digits[ws]); else error
//   ToBoolean   flags as they are; null false; numbers: not zero; the texts
//               "true"/"false" in any letter case (white space around allowed); else error
//   ToText      texts as they are; numbers and flags as their text ("True",
//               "False"); null: none; objects and arrays a placeholder
//               ("[object]", "[array]") that does not carry their content
//   ToDateTime  the text form read by DateTimeText::ParseToLocal; null or a
//               text that is no date: none (never an error)
//
// Errors are ConversionError with a message saying what was refused.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Text/DateTime.h"

namespace Platform::Text {

class ValueConversion {
public:
    ValueConversion() = delete;

    static std::int32_t ToInt32(const nlohmann::json& value);
    static bool ToBoolean(const nlohmann::json& value);
    static std::optional<std::string> ToText(const nlohmann::json& value);
    static std::optional<DateTime> ToDateTime(const nlohmann::json& value);

    // A double as its shortest round-trip text, with this decimal separator ("2.5", "1E+20").
    static std::string FormatDouble(double value, char decimalSeparator);
};

}  // namespace Platform::Text
