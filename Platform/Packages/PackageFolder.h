#pragma once
// One package's folder on disk in the shared layout (see PackageFileNames.h):
// the built-in folder shipped with the app, the download cache, or a CDN folder.
// Every file name used here has passed its pattern; asset locations never reach it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Packages/BundleInfo.h"
#include "Platform/Packages/SignedManifest.h"

namespace Platform::Packages {

class PackageFolder {
public:
    // The most read (or fetched) of each small file: the version text, a
    // manifest, and its hash or signature text.
    static constexpr std::size_t MaxVersionFileBytes = 256;
    static constexpr std::size_t MaxManifestFileBytes = 8 * 1024 * 1024;
    static constexpr std::size_t MaxSideFileBytes = 1024;

    PackageFolder(std::filesystem::path root, std::string package);

    const std::filesystem::path& Root() const { return root_; }
    const std::string& Package() const { return package_; }

    // The version text of <Package>.version; absent when the file is missing.
    // Throws ManifestError when it holds no valid version.
    std::optional<std::string> ReadVersion() const;
    bool HasManifest(std::string_view version) const;
    // The text of <Package>.sequence, the cache's record of adopted publish
    // sequences (Detail/AdoptedSequences.h); absent when the file is missing.
    // Throws ManifestError when it cannot be read or is larger than a record.
    std::optional<std::string> ReadSequenceRecord() const;
    void WriteSequenceRecord(std::string_view text) const;
    // Throws PackageError (missing files) or what SignedManifest::Accept throws.
    SignedManifest ReadManifest(std::string_view version, const std::optional<std::string>& publicKey) const;

    std::filesystem::path BundlePath(const BundleInfo& bundle) const;
    // A regular file of the bundle's size (the hash is checked when it is read).
    bool HoldsBundle(const BundleInfo& bundle) const;

    // Writers, each file atomically (Platform::Storage::AtomicFile); throw PackageError.
    void WriteManifest(std::string_view version, std::string_view bytes, std::string_view hashText,
                       std::string_view signatureText) const;
    void WriteVersion(std::string_view version) const;

    // Reads a whole small file; absent when missing or unreadable.
    static std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t limit);

private:
    std::filesystem::path root_;
    std::string package_;
};

}  // namespace Platform::Packages
