#pragma once
// The manifest of one package version: which bundles exist and which asset
// locations each holds. Parsing is strict because the text comes from the
// network: every name is checked against its pattern, bundle names must match
// their hashes, and no location may appear twice. Locations are looked up here,
// never turned into paths.
//
// A manifest also says what it was published for, since the signature alone
// would let any signed manifest of the package be served in place of another:
// the address folders it is published under ("1.2.0/Android", "Music/AndroidPre")
// and a publish sequence number that grows with every publish of the package.
//
// JSON form (document order kept):
//   { "package": "BasePackage", "version": "2", "sequence": 7,
//     "folders": ["1.2.0/Android", "1.2.0/AndroidPre"],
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
    // The highest publish sequence number; far below 2^53, so any JSON reader keeps it exact.
    static constexpr std::int64_t MaxSequence = std::int64_t{1} << 50;

    PackageManifest() = default;
    // Checks everything Parse checks; throws ManifestError.
    PackageManifest(std::string package, std::string version, std::int64_t sequence, std::vector<std::string> folders,
                    std::vector<BundleInfo> bundles);
    // Sequence 1, published under no folder: for hand-made manifests.
    PackageManifest(std::string package, std::string version, std::vector<BundleInfo> bundles)
        : PackageManifest(std::move(package), std::move(version), 1, {}, std::move(bundles)) {}

    // Throws ManifestError naming the first fault found.
    static PackageManifest Parse(std::string_view text);
    // The exact bytes that are hashed and signed.
    std::string ToJsonText() const;

    const std::string& Package() const { return package_; }
    const std::string& Version() const { return version_; }
    std::int64_t Sequence() const { return sequence_; }
    const std::vector<std::string>& Folders() const { return folders_; }
    bool IsPublishedUnder(std::string_view folder) const;
    const std::vector<BundleInfo>& Bundles() const { return bundles_; }
    std::int64_t TotalBytes() const;

    // The bundle holding this location; nullptr when the manifest has none.
    const BundleInfo* FindBundleForAsset(std::string_view location) const;
    const BundleInfo* FindBundle(std::string_view fileName) const;

    // "Assets/" followed by non-empty segments, none "." or "..", no '\\', no
    // control characters, at most 1024 bytes.
    static bool IsValidAssetLocation(std::string_view location);
    // Letters, digits, '.', '_', '-' and '/' (so "1.2.0/" of a platform without
    // a folder passes), no ".." segment, at most 256 bytes.
    static bool IsValidAddressFolder(std::string_view folder);

private:
    void Validate();

    std::string package_;
    std::string version_;
    std::int64_t sequence_ = 1;
    std::vector<std::string> folders_;
    std::vector<BundleInfo> bundles_;
    std::unordered_map<std::string, std::size_t> bundleByAsset_;
    std::unordered_map<std::string, std::size_t> bundleByFileName_;
};

}  // namespace Platform::Packages
