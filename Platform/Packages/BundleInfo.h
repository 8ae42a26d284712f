#pragma once
// One bundle of a manifest: a file named by its content hash holding the bytes
// of one asset file; every asset location listed has exactly those bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Packages {

struct BundleInfo {
    std::string fileName;  // "<sha256>.bundle"
    std::int64_t size = 0;
    std::string sha256;    // lower-case hex
    std::vector<std::string> assets;  // "Assets/..." locations

    bool operator==(const BundleInfo&) const = default;
};

}  // namespace Platform::Packages
