/*
 * Checks package names, versions and bundle names against patterns and composes file names from
 * them. The IsValid methods answer yes or no; the RequireValid methods turn a no into a
 * ManifestError that quotes the text. Manifest, hash and signature names share one helper, so they
 * differ only in their extension.
 */
#include "Platform/Packages/PackageFileNames.h"

#include <re2/re2.h>

#include "Platform/Packages/PackageError.h"

namespace Platform::Packages {

namespace {

bool FullMatch(std::string_view text, const RE2& pattern) {
    // The whole text has to match, so the patterns need no anchors: "Main/x" fails although "Main"
    // would pass.
    return RE2::FullMatch(re2::StringPiece(text.data(), text.size()), pattern);
}

const RE2& PackageNamePattern() {
    // Compiled once, on the first call, and shared by later ones.
    static const RE2 pattern("[A-Za-z0-9_-]{1,64}");
    return pattern;
}

const RE2& VersionPattern() {
    static const RE2 pattern("[A-Za-z0-9][A-Za-z0-9._-]{0,63}");
    return pattern;
}

const RE2& BundleFileNamePattern() {
    static const RE2 pattern("[0-9a-f]{64}\\.bundle");
    return pattern;
}

// Quotes outside text for an error message without letting it run on.
std::string Quoted(std::string_view text) {
    constexpr std::size_t limit = 80;
    std::string shown(text.substr(0, limit));
    // Control characters, line breaks among them, become '?' so that the message stays on one
    // line.
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return "\"" + shown + (text.size() > limit ? "...\"" : "\"");
}

}  // namespace

bool PackageFileNames::IsValidPackageName(std::string_view name) { return FullMatch(name, PackageNamePattern()); }

bool PackageFileNames::IsValidVersion(std::string_view version) {
    // The pattern alone would let "1..2" through, since dots may follow one another after the
    // first character.
    return FullMatch(version, VersionPattern()) && version.find("..") == std::string_view::npos;
}

bool PackageFileNames::IsValidBundleFileName(std::string_view fileName) {
    return FullMatch(fileName, BundleFileNamePattern());
}

void PackageFileNames::RequireValidPackageName(std::string_view name) {
    if (!IsValidPackageName(name)) throw ManifestError("invalid package name " + Quoted(name));
}

void PackageFileNames::RequireValidVersion(std::string_view version) {
    if (!IsValidVersion(version)) throw ManifestError("invalid package version " + Quoted(version));
}

void PackageFileNames::RequireValidBundleFileName(std::string_view fileName) {
    if (!IsValidBundleFileName(fileName)) throw ManifestError("invalid bundle file name " + Quoted(fileName));
}

std::string PackageFileNames::SequenceFile(std::string_view package) { return std::string(package) + ".sequence"; }

std::string PackageFileNames::VersionFile(std::string_view package) {
    RequireValidPackageName(package);
    return std::string(package) + ".version";
}

namespace {
std::string VersionedFile(std::string_view package, std::string_view version, std::string_view extension) {
    PackageFileNames::RequireValidPackageName(package);
    PackageFileNames::RequireValidVersion(version);
    // "Main", "1.2.0" and ".hash" give "Main_1.2.0.hash".
    return std::string(package) + "_" + std::string(version) + std::string(extension);
}
}  // namespace

std::string PackageFileNames::ManifestFile(std::string_view package, std::string_view version) {
    return VersionedFile(package, version, ".manifest");
}

std::string PackageFileNames::HashFile(std::string_view package, std::string_view version) {
    return VersionedFile(package, version, ".hash");
}

std::string PackageFileNames::SignatureFile(std::string_view package, std::string_view version) {
    return VersionedFile(package, version, ".sig");
}

std::string PackageFileNames::BundleFile(std::string_view sha256Hex) {
    std::string name = std::string(sha256Hex) + ".bundle";
    // Checking the finished name also checks the hash: a wrong length or an upper-case digit fails
    // the pattern and throws.
    RequireValidBundleFileName(name);
    return name;
}

}  // namespace Platform::Packages
