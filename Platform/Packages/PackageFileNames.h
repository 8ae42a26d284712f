#pragma once
// Names of the files of one package folder (the CDN's, the built-in one and the
// download cache share this layout):
//   <Package>.version                 the version text
//   <Package>_<version>.manifest      JSON: package, version, bundles
//   <Package>_<version>.hash          SHA-256 (hex) of the manifest bytes
//   <Package>_<version>.sig           Ed25519 signature (hex) of the manifest bytes
//   <sha256>.bundle                   one file's bytes, named by their content hash
//
// Versions and bundle names arrive from the network, so nothing is turned into a
// path before it passed the strict patterns below: no separators, no "..", no
// leading dot, bounded length.

#include <string>
#include <string_view>

namespace Platform::Packages {

class PackageFileNames {
public:
    // Letters, digits, '_' and '-'; 1 to 64 characters.
    static bool IsValidPackageName(std::string_view name);
    // Starts with a letter or digit, then letters, digits, '.', '_' or '-'; 1 to 64
    // characters; never "..".
    static bool IsValidVersion(std::string_view version);
    // 64 lower-case hex digits followed by ".bundle".
    static bool IsValidBundleFileName(std::string_view fileName);

    // These throw ManifestError when the name or version fails its pattern.
    static std::string VersionFile(std::string_view package);
    // "<Package>.sequence": the highest publish sequences a cache has adopted, per CDN folder.
    static std::string SequenceFile(std::string_view package);
    static std::string ManifestFile(std::string_view package, std::string_view version);
    static std::string HashFile(std::string_view package, std::string_view version);
    static std::string SignatureFile(std::string_view package, std::string_view version);
    static std::string BundleFile(std::string_view sha256Hex);

    static void RequireValidPackageName(std::string_view name);
    static void RequireValidVersion(std::string_view version);
    static void RequireValidBundleFileName(std::string_view fileName);
};

}  // namespace Platform::Packages
