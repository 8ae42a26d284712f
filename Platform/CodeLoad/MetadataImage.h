#pragma once
// The supplementary metadata image of one precompiled support module, as the game
// build ships it ("<Module>.dll.bytes" in the base package). Binary layout, all
// integers little-endian:
//
//   offset  size  field
//        0     4  magic "GRMD"
//        4     2  format version (1)
//        6     2  name length N (1..255)
//        8     4  module version
//       12     8  payload length P
//       20    32  SHA-256 of the payload
//       52     N  module name: ASCII letters, digits, '.', '_', '-'
//     52+N     P  payload (opaque to the loader)
//
// The image is exactly 52 + N + P bytes long; anything else is a bad image.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Platform/CodeLoad/LoadImageErrorCode.h"

namespace Platform::CodeLoad {

struct MetadataImage {
    static constexpr std::uint16_t kFormatVersion = 1;
    static constexpr std::size_t kHeaderSize = 52;

    std::string moduleName;
    std::uint32_t moduleVersion = 1;
    std::vector<std::uint8_t> payload;

    // The image's bytes. Throws std::invalid_argument for a name outside the pattern.
    std::vector<std::uint8_t> Encode() const;

    // Reads and checks an image; `out` is written only when the result is OK.
    static LoadImageErrorCode Decode(std::span<const std::uint8_t> bytes, MetadataImage& out);

    static bool IsValidModuleName(std::string_view name);
};

}  // namespace Platform::CodeLoad
