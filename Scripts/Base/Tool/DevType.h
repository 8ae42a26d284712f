#pragma once
// DevType: the server environment the configuration text's keys are grouped by.

#include <cstdint>
#include <string>

enum class DevType : std::int32_t {
    None = -1,
    Develop = 0,
    PreRelease = 1,
    FinalRelease = 2,
};

// The member's name ("PreRelease"); a value outside the enumeration as its number ("7").
std::string DevTypeName(DevType type);
