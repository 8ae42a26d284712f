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
//
// Every manifest names the address folders it is published under and carries
// a publish sequence number, counted per out folder: one more than the highest
// any manifest of the package in the out folder has (a rebuild of an existing
// version keeps its number), or a number chosen above that. Clients keep the
// highest they adopted per CDN folder and refuse a lower one from that folder,
// so a deliberate rollback is a new version built from the old content; a new
// folder (a new app version's) may start again at 1.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Packages/PackageManifest.h"

namespace Platform::Packages::Build {

struct PackageBuildOptions {
    std::string name;
    std::string version;
    std::filesystem::path sourceRoot;  // holds the "Assets" folder
    std::filesystem::path outFolder;
    std::string secretKey;             // raw 64 bytes (PackageKeys::ReadSecretKey)
    // CDN folders the package is served under, e.g. "1.2.0/Android" and "1.2.0/AndroidPre";
    // each must be one the app can fetch from (FolderProblem).
    std::vector<std::string> folders = {};
    // Absent: the next number after the out folder's manifests. When given, it
    // must be above every other version's in the out folder (for a fresh out
    // folder on a clean build machine that continues a folder's numbering).
    std::optional<std::int64_t> sequence = std::nullopt;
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

    // Why the app could never fetch a package from this CDN folder, or nothing when
    // it can. The app asks for "<host>/<app version>/<platform>/<file>" and
    // "<host>/Music/<platform>/<file>" and takes only a manifest naming that
    // folder exactly: a relative path of letters, digits, '.', '_' and '-'
    // separated by '/', without "." or ".." segments or empty ones, except a
    // last one: on platforms without a platform folder the app's folder ends in
    // '/' ("1.2.0/", "Music/").
    static std::optional<std::string> FolderProblem(std::string_view folder);

    // The sequence number a new publish of `version` into outFolder gets.
    static std::int64_t NextSequence(const std::filesystem::path& outFolder, std::string_view package,
                                     std::string_view version);

    // Signs and writes manifest text exactly as given, with its hash and signature,
    // then points "<Package>.version" at it. For tools and tests that need a
    // hand-made manifest; the text is not checked.
    static void PublishManifestText(std::string_view package, std::string_view version, std::string_view manifestText,
                                    std::string_view secretKey, const std::filesystem::path& outFolder);

private:
    struct FolderSequences {
        std::optional<std::int64_t> ofVersion;  // the version being built, when it is there
        std::int64_t latestOfOthers = 0;
    };
    static FolderSequences SequencesIn(const std::filesystem::path& outFolder, std::string_view package,
                                       std::string_view version);
    // options.sequence checked against the out folder, or the next number.
    static std::int64_t ChosenSequence(const PackageBuildOptions& options);
};

}  // namespace Platform::Packages::Build
