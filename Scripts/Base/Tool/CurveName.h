#pragma once
// CurveName: names of the shared animation curves.

#include <string_view>

class CurveName {
public:
    CurveName() = default;

    static constexpr std::string_view ZeroToOneDec = "0To1Dec";
    static constexpr std::string_view LoopDec = "LoopDec";
};
