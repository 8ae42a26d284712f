#pragma once
// Files on their way into a package folder: downloads stream into a temporary
// file and builds stage their bundles before a rename gives them their final
// names. Whole small files (manifests, version texts) go through
// Platform::Storage::AtomicFile instead.

#include <filesystem>
#include <string_view>

namespace Platform::Packages {

class PackageTempFiles {
public:
    // A fresh name in folder, unique in this process and across processes:
    // "<stem>.<pid>-<serial>.part".
    static std::filesystem::path TemporaryName(const std::filesystem::path& folder, std::string_view stem);

    // Makes renames into this folder survive a power loss.
    static void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace Platform::Packages
