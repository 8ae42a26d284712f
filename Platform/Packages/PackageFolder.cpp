/*
 * Reads and writes the small files of one package and locates its bundles under root_. Paths join
 * root_ with a name from PackageFileNames or with a bundle name that has just passed its check.
 * Reads go through ReadSmallFile, which reports trouble as an empty optional, and the caller
 * decides whether that is an error; writes go through WriteWhole. File contents are not kept
 * between calls, so each answer reflects the disk at that moment.
 */
#include "Platform/Packages/PackageFolder.h"

#include <fstream>
#include <system_error>

#include "Platform/Storage/AtomicFile.h"
#include "Platform/Storage/StorageError.h"
#include "Platform/Packages/Detail/AdoptedSequences.h"
#include "Platform/Packages/Detail/TrimmedText.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"

namespace Platform::Packages {

namespace fs = std::filesystem;

namespace {

// Callers of the writers expect PackageError, so a StorageError is rethrown as one with the same
// text. Other exceptions pass through unchanged.
void WriteWhole(const fs::path& file, std::string_view bytes) {
    try {
        Storage::AtomicFile::Write(file, bytes);
    } catch (const Storage::StorageError& error) {
        throw PackageError(error.what());
    }
}

}  // namespace

PackageFolder::PackageFolder(fs::path root, std::string package) : root_(std::move(root)), package_(std::move(package)) {
    // Checks the member, because the parameter has already been moved from.
    PackageFileNames::RequireValidPackageName(package_);
}

std::optional<std::string> PackageFolder::ReadSmallFile(const fs::path& file, std::size_t limit) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // The limit is inclusive and is tested before any memory is reserved: with a limit of 256, a
    // file of 256 bytes is read and one of 257 is refused.
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives a short read and counts as unreadable. An
    // empty file succeeds and gives an empty string, not an absent result.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
    return bytes;
}

std::optional<std::string> PackageFolder::ReadVersion() const {
    const fs::path file = root_ / PackageFileNames::VersionFile(package_);
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    auto text = ReadSmallFile(file, MaxVersionFileBytes);
    // The file was there a moment ago, so failing to read it is an error, unlike the missing file
    // above.
    if (!text) throw ManifestError("cannot read " + file.string());
    std::string version(Detail::TrimmedText(*text));
    PackageFileNames::RequireValidVersion(version);
    return version;
}

std::optional<std::string> PackageFolder::ReadSequenceRecord() const {
    const fs::path file = root_ / PackageFileNames::SequenceFile(package_);
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    auto text = ReadSmallFile(file, Detail::AdoptedSequences::MaxFileBytes);
    if (!text) throw ManifestError("cannot read " + file.string());
    // Returned exactly as stored, without the trimming and checking that ReadVersion does.
    return text;
}

void PackageFolder::WriteSequenceRecord(std::string_view text) const {
    WriteWhole(root_ / PackageFileNames::SequenceFile(package_), text);
}

bool PackageFolder::HasManifest(std::string_view version) const {
    std::error_code ec;
    return fs::is_regular_file(root_ / PackageFileNames::ManifestFile(package_, version), ec);
}

SignedManifest PackageFolder::ReadManifest(std::string_view version, const std::optional<std::string>& publicKey) const {
    const fs::path manifestFile = root_ / PackageFileNames::ManifestFile(package_, version);
    const fs::path hashFile = root_ / PackageFileNames::HashFile(package_, version);
    const fs::path signatureFile = root_ / PackageFileNames::SignatureFile(package_, version);
    auto bytes = ReadSmallFile(manifestFile, MaxManifestFileBytes);
    if (!bytes) throw PackageError("cannot read " + manifestFile.string());
    auto hash = ReadSmallFile(hashFile, MaxSideFileBytes);
    if (!hash) throw PackageError("cannot read " + hashFile.string());
    std::string signature;
    // With a key the signature file is required. Without one it is optional: its text is passed on
    // if it can be read, otherwise the signature stays empty.
    if (publicKey) {
        auto text = ReadSmallFile(signatureFile, MaxSideFileBytes);
        if (!text) throw PackageError("cannot read " + signatureFile.string());
        signature = std::move(*text);
    } else if (auto text = ReadSmallFile(signatureFile, MaxSideFileBytes)) {
        signature = std::move(*text);
    }
    return SignedManifest::Accept(package_, version, std::move(*bytes), std::move(*hash), std::move(signature),
                                  publicKey);
}

fs::path PackageFolder::BundlePath(const BundleInfo& bundle) const {
    // The name must pass before it is joined to root_, since a name with separators could lead out
    // of the folder. HoldsBundle comes through here too, so it can throw as well as return false.
    PackageFileNames::RequireValidBundleFileName(bundle.fileName);
    return root_ / bundle.fileName;
}

bool PackageFolder::HoldsBundle(const BundleInfo& bundle) const {
    std::error_code ec;
    const fs::path file = BundlePath(bundle);
    if (!fs::is_regular_file(file, ec)) return false;
    const auto size = fs::file_size(file, ec);
    // ec is tested first because a failed file_size returns the largest unsigned value, not a real
    // size.
    return !ec && static_cast<std::int64_t>(size) == bundle.size;
}

void PackageFolder::WriteManifest(std::string_view version, std::string_view bytes, std::string_view hashText,
                                  std::string_view signatureText) const {
    // The manifest goes last because HasManifest looks only at that file. If writing a new version
    // stops halfway, HasManifest still says false, so a manifest does not appear before its hash
    // and signature.
    WriteWhole(root_ / PackageFileNames::HashFile(package_, version), hashText);
    WriteWhole(root_ / PackageFileNames::SignatureFile(package_, version), signatureText);
    WriteWhole(root_ / PackageFileNames::ManifestFile(package_, version), bytes);
}

void PackageFolder::WriteVersion(std::string_view version) const {
    PackageFileNames::RequireValidVersion(version);
    // The newline is why ReadVersion trims the text before checking it.
    WriteWhole(root_ / PackageFileNames::VersionFile(package_), std::string(version) + "\n");
}

}  // namespace Platform::Packages
