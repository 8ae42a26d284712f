#pragma once
// Random (version 4) UUIDs from the system's cryptographic generator.

#include <string>

namespace Platform::Text {

class Uuid {
public:
    Uuid() = delete;

    // 32 lowercase hexadecimal digits, no hyphens.
    static std::string NewCompact();
};

}  // namespace Platform::Text
