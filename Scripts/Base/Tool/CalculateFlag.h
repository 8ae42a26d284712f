#pragma once
// CalculateFlag: the operator signs. Plus is fixed; Minus, Multiple and
// Division are set when the class is first used and any caller may replace
// them (thread-safe; the getters return copies).

#include <string>
#include <string_view>

class CalculateFlag {
public:
    CalculateFlag() = default;

    static constexpr std::string_view Plus = "+";

    static std::string Minus();
    static std::string Multiple();
    static std::string Division();
    static void SetMinus(std::string value);
    static void SetMultiple(std::string value);
    static void SetDivision(std::string value);
};
