#pragma once
// The asset files of a package's source tree: every regular file under
// "<root>/Assets", by its location "Assets/..." (forward slashes), sorted by
// location. Names beginning with '.' (editor and system clutter) are skipped;
// directory links are not followed.

#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Packages {

struct AssetSourceFile {
    std::string location;          // "Assets/Res/Config/Cfg.txt"
    std::filesystem::path file;    // where its bytes are
};

class AssetSourceTree {
public:
    // Throws PackageError when root has no Assets folder or a file's location is
    // not a valid asset location.
    static std::vector<AssetSourceFile> Scan(const std::filesystem::path& root);
};

}  // namespace Platform::Packages
