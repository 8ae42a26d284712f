#pragma once
// Hex text of binary keys and signatures (lower case out; either case in).

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Packages {

class HexText {
public:
    static std::string Encode(std::string_view bytes);
    // Absent unless the text (surrounding white space ignored) is hex of exactly
    // expectedBytes bytes.
    static std::optional<std::string> Decode(std::string_view text, std::size_t expectedBytes);
};

}  // namespace Platform::Packages
