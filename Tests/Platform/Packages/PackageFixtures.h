#pragma once
// Small helpers shared by the package tests: source trees written from a table,
// a publisher key, packages built with the tool library, and remote services
// that point at a stand-in CDN.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Packages/Build/PackageBuilder.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/IRemoteServices.h"
#include "Tests/Support/ScratchFolder.h"

namespace PackageTests {

namespace fs = std::filesystem;

// location ("Assets/...") -> bytes
using AssetTable = std::map<std::string, std::string>;

void WriteSourceTree(const fs::path& root, const AssetTable& assets);
std::string ReadFile(const fs::path& file);
void WriteFile(const fs::path& file, const std::string& bytes);
// Regular files directly in folder (names only), sorted.
std::vector<std::string> FilesIn(const fs::path& folder);

Platform::Packages::PackageManifest BuildPackage(const std::string& name, const std::string& version,
                                                 const AssetTable& assets, const fs::path& workFolder,
                                                 const fs::path& outFolder, const std::string& secretKey,
                                                 std::vector<std::string> folders = {});

class TestRemoteServices : public Platform::Packages::IRemoteServices {
public:
    TestRemoteServices(std::string mainFolder, std::string fallbackFolder)
        : main_(std::move(mainFolder)), fallback_(std::move(fallbackFolder)) {}
    std::string GetRemoteMainURL(const std::string& fileName) override { return main_ + "/" + fileName; }
    std::string GetRemoteFallbackURL(const std::string& fileName) override { return fallback_ + "/" + fileName; }

private:
    std::string main_;
    std::string fallback_;
};

}  // namespace PackageTests
