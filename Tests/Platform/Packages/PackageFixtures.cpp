/*
 * Turns in-memory asset tables into source trees on disk, runs the package builder over them and
 * reads files back for the tests to compare. BuildPackage goes through WriteSourceTree and
 * WriteFile, then hands the tree to PackageBuilder. WriteFile and ReadFile report trouble by
 * throwing, so a broken fixture ends a test early.
 */
#include "Tests/Platform/Packages/PackageFixtures.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <stdexcept>

namespace PackageTests {

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteSourceTree(const fs::path& root, const AssetTable& assets) {
    for (const auto& [location, bytes] : assets) WriteFile(root / location, bytes);
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    // With an error_code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Platform::Packages::PackageManifest BuildPackage(const std::string& name, const std::string& version,
                                                 const AssetTable& assets, const fs::path& workFolder,
                                                 const fs::path& outFolder, const std::string& secretKey,
                                                 std::vector<std::string> folders) {
    // The counter runs on for the whole process, so builds sharing a workFolder get source-0,
    // source-1 and so on, and assets of an earlier build never end up in a later one.
    static std::atomic<int> serial{0};
    const fs::path source = workFolder / ("source-" + std::to_string(serial++));
    WriteSourceTree(source, assets);
    Platform::Packages::Build::PackageBuildOptions options{name, version, source, outFolder, secretKey,
                                                           std::move(folders)};
    return Platform::Packages::Build::PackageBuilder::Build(options).manifest;
}

}  // namespace PackageTests
