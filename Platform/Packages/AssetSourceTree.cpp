/*
 * Walks the Assets folder of a source tree and returns its regular files as a sorted list of
 * locations and paths. One file with an invalid location fails the whole scan, so callers never
 * get a partial list.
 */
#include "Platform/Packages/AssetSourceTree.h"

#include <algorithm>
#include <system_error>

#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageManifest.h"

namespace Platform::Packages {

namespace fs = std::filesystem;

std::vector<AssetSourceFile> AssetSourceTree::Scan(const fs::path& root) {
    const fs::path assets = root / "Assets";
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) {
        throw PackageError("the source folder " + root.string() + " has no Assets folder");
    }
    std::vector<AssetSourceFile> files;
    fs::recursive_directory_iterator it(assets, fs::directory_options::none, ec);
    if (ec) throw PackageError("cannot read " + assets.string() + ": " + ec.message());
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) throw PackageError("cannot read " + assets.string() + ": " + ec.message());
        const fs::path& path = it->path();
        if (path.filename().string().starts_with(".")) {
            // Skipping the entry alone would still descend into it, so the contents of a folder
            // such as ".cache" are kept out here.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // For root "pkg", the file "pkg/Assets/Res/a.txt" gets the location "Assets/Res/a.txt".
        std::string location = "Assets/" + path.lexically_relative(assets).generic_string();
        if (!PackageManifest::IsValidAssetLocation(location)) {
            throw PackageError("the source file " + path.string() + " has no valid asset location");
        }
        files.push_back({std::move(location), path});
    }
    // Directory iteration has no defined order; sorting makes equal trees give equal lists.
    std::sort(files.begin(), files.end(),
              [](const AssetSourceFile& a, const AssetSourceFile& b) { return a.location < b.location; });
    return files;
}

}  // namespace Platform::Packages
