#pragma once
// Builds one version of a package into a package folder (the layout of
// PackageFileNames.h): every asset file of the source tree becomes a bundle named
// by its SHA-256 (files with equal bytes share one bundle), the manifest lists
// them, and the manifest is hashed and signed with the publisher's secret key.
//
// Nothing is published until every file is copied and checked: bundles are
// written to a temporary folder first, and "<Package>.version" is written last,
// so a reader never sees a version whose files are not all in place. A folder
// may hold several versions; rebuilding a version with the same content is a
// no-op, with different content it is refused.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "Platform/Packages/PackageManifest.h"

namespace Platform::Packages::Build {

struct PackageBuildOptions {
    std::string name;
    std::string version;
    std::filesystem::path sourceRoot;  // holds the "Assets" folder
    std::filesystem::path outFolder;
    std::string secretKey;             // raw 64 bytes (PackageKeys::ReadSecretKey)
};

struct PackageBuildResult {
    PackageManifest manifest;
    std::size_t bundlesWritten = 0;  // bundles the folder did not hold yet
};

class PackageBuilder {
public:
    // Throws PackageError (ManifestError for bad names) with a clear message; the
    // out folder then holds nothing new under a final name.
    static PackageBuildResult Build(const PackageBuildOptions& options);

    // Signs and writes manifest text exactly as given, with its hash and signature,
    // then points "<Package>.version" at it. For tools and tests that need a
    // hand-made manifest; the text is not checked.
    static void PublishManifestText(std::string_view package, std::string_view version, std::string_view manifestText,
                                    std::string_view secretKey, const std::filesystem::path& outFolder);
};

}  // namespace Platform::Packages::Build
