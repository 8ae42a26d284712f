#pragma once
// The manifest of one package version: which bundles exist and which asset
// locations each holds. Parsing is strict because the text comes from the
// network: every name is checked against its pattern, bundle names must match
// their hashes, and no location may appear twice. Locations are looked up here,
// never turned into paths.
//
// JSON form (document order kept):
//   { "package": "BasePackage", "version": "2",
//     "bundles": [ { "fileName": "<sha256>.bundle", "size": 12, "sha256": "<sha256>",
//                    "assets": ["Assets/Scenes/AppScene.scene"] } ] }

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Packages/BundleInfo.h"

namespace Platform::Packages {

class PackageManifest {
public:
    PackageManifest() = default;
    // Checks everything Parse checks; throws ManifestError.
    PackageManifest(std::string package, std::string version, std::vector<BundleInfo> bundles);

    // Throws ManifestError naming the first fault found.
    static PackageManifest Parse(std::string_view text);
    // The exact bytes that are hashed and signed.
    std::string ToJsonText() const;

    const std::string& Package() const { return package_; }
    const std::string& Version() const { return version_; }
    const std::vector<BundleInfo>& Bundles() const { return bundles_; }
    std::int64_t TotalBytes() const;

    // The bundle holding this location; nullptr when the manifest has none.
    const BundleInfo* FindBundleForAsset(std::string_view location) const;
    const BundleInfo* FindBundle(std::string_view fileName) const;

    // "Assets/" followed by non-empty segments, none "." or "..", no '\\', no
    // control characters, at most 1024 bytes.
    static bool IsValidAssetLocation(std::string_view location);

private:
    void Validate();

    std::string package_;
    std::string version_;
    std::vector<BundleInfo> bundles_;
    std::unordered_map<std::string, std::size_t> bundleByAsset_;
    std::unordered_map<std::string, std::size_t> bundleByFileName_;
};

}  // namespace Platform::Packages
