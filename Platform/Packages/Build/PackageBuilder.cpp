/*
 * Builds a package from a source tree and publishes it into an out folder. Files with equal
 * content share one bundle, named by its SHA-256, and a signed manifest lists the bundles with
 * their assets. Build checks the options, picks the publish sequence, stages hashed copies and
 * compares the new manifest with an existing one of that version before it publishes anything.
 * Bundles are put in place first, then the manifest with its hash and signature, and the version
 * file after them, so that the version file does not name a manifest that is still to be written.
 */
#include "Platform/Packages/Build/PackageBuilder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <system_error>

#include "Platform/Packages/AssetSourceTree.h"
#include "Platform/Packages/Build/PackageKeys.h"
#include "Platform/Packages/ManifestSignature.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/PackageFolder.h"
#include "Platform/Packages/PackageTempFiles.h"
#include "Platform/Packages/Sha256.h"

namespace Platform::Packages::Build {

namespace fs = std::filesystem;

namespace {

// A temporary folder inside the out folder (same file system, so renames are
// atomic), removed with everything left in it.
class StagingFolder {
public:
    explicit StagingFolder(const fs::path& outFolder) : path_(PackageTempFiles::TemporaryName(outFolder, ".staging")) {
        fs::create_directories(path_);
    }
    // Runs on success and on a throw alike. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    ~StagingFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A manifest entry together with the staged copy of its bytes. PublishBundles may move that copy
// away, so stagedFile is good only until then.
struct StagedBundle {
    BundleInfo info;
    fs::path stagedFile;
};

// Copies source into target while hashing it, so the bytes hashed are the bytes published.
BundleInfo CopyHashing(const fs::path& source, const fs::path& target) {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw PackageError("cannot read " + source.string());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) throw PackageError("cannot write " + target.string());
    Sha256 hasher;
    std::int64_t size = 0;
    std::array<char, 256 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read is usually short: a 300 KiB file gives 262144 bytes, then 45056, and that
        // second read ends the loop. An empty file gives a count of 0 and still gets a hash and a
        // bundle.
        const auto count = in.gcount();
        hasher.Update(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        out.write(buffer.data(), count);
        size += count;
    }
    // Reaching the end of the file sets the fail bit too, so only bad() tells a real read error.
    if (in.bad()) throw PackageError("cannot read " + source.string());
    // Buffered bytes may fail to go out only now, for instance on a full disk; without the flush
    // the check below could miss it.
    out.flush();
    if (!out) throw PackageError("cannot write " + target.string());
    BundleInfo info;
    info.sha256 = hasher.FinishHex();
    info.fileName = PackageFileNames::BundleFile(info.sha256);
    info.size = size;
    return info;
}

// Stages one bundle per distinct content, in the order in which the contents first appear. With
// files a, b and c, where a and c are equal, the result is two bundles: the first lists a and c,
// the second lists b.
std::vector<StagedBundle> StageBundles(const std::vector<AssetSourceFile>& files, const fs::path& staging) {
    std::vector<StagedBundle> bundles;
    std::map<std::string, std::size_t> bySha;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path staged = staging / ("file-" + std::to_string(i));
        BundleInfo info = CopyHashing(files[i].file, staged);
        // bundles.size() is the index the new bundle is about to get. If the hash is known,
        // emplace changes nothing and it points at the earlier bundle's index.
        auto [it, added] = bySha.emplace(info.sha256, bundles.size());
        if (added) {
            info.assets.push_back(files[i].location);
            bundles.push_back({std::move(info), staged});
        } else {
            bundles[it->second].info.assets.push_back(files[i].location);
            fs::remove(staged);
        }
    }
    return bundles;
}

// A published version never changes its content. Identical text passes, so a build can be
// repeated, for example to restore lost bundles; a manifest that exists but cannot be read is
// refused like a different one.
void RefuseConflictingVersion(const PackageFolder& folder, const std::string& version, const std::string& bytes) {
    const fs::path existing = folder.Root() / PackageFileNames::ManifestFile(folder.Package(), version);
    std::error_code ec;
    if (!fs::exists(existing, ec)) return;
    auto text = PackageFolder::ReadSmallFile(existing, PackageFolder::MaxManifestFileBytes);
    if (!text || *text != bytes) {
        throw PackageError("version " + version + " of " + folder.Package() + " already exists in " +
                           folder.Root().string() + " with different content; choose a new version");
    }
}

std::size_t PublishBundles(const std::vector<StagedBundle>& bundles, const PackageFolder& folder) {
    std::size_t written = 0;
    for (const auto& bundle : bundles) {
        // A bundle already in the folder is hashed again, not accepted by its name: a damaged file
        // fails the comparison and is replaced by the staged copy. Skipped bundles do not count as
        // written.
        if (folder.HoldsBundle(bundle.info) && Sha256::FileHex(folder.BundlePath(bundle.info)) == bundle.info.sha256) {
            continue;
        }
        std::error_code ec;
        fs::rename(bundle.stagedFile, folder.BundlePath(bundle.info), ec);
        if (ec) throw PackageError("cannot publish " + folder.BundlePath(bundle.info).string() + ": " + ec.message());
        ++written;
    }
    // One sync covers all the renames, and it comes before the manifest that refers to these files
    // is written.
    PackageTempFiles::SyncFolder(folder.Root());
    return written;
}

void WriteSignedManifest(const PackageFolder& folder, const std::string& version, const std::string& bytes,
                         std::string_view secretKey) {
    // Hash and signature cover exactly the manifest's bytes; the line break belongs only to the
    // hash and signature texts.
    const std::string hashText = Sha256::Hex(bytes) + "\n";
    const std::string signatureText = PackageKeys::SignHex(bytes, secretKey) + "\n";
    folder.WriteManifest(version, bytes, hashText, signatureText);
    folder.WriteVersion(version);
    // The folder is published as it is: readable by whoever serves it.
    for (const auto& name : {PackageFileNames::ManifestFile(folder.Package(), version),
                             PackageFileNames::HashFile(folder.Package(), version),
                             PackageFileNames::SignatureFile(folder.Package(), version),
                             PackageFileNames::VersionFile(folder.Package())}) {
        // Setting the mode is best effort: an error is dropped and the publication still counts as
        // done.
        std::error_code ec;
        fs::permissions(folder.Root() / name,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                        ec);
    }
}

}  // namespace

// Names, version, key size and folders are checked and the sources scanned before the out folder
// is created, so bad input leaves nothing behind.
PackageBuildResult PackageBuilder::Build(const PackageBuildOptions& options) {
    PackageFileNames::RequireValidPackageName(options.name);
    PackageFileNames::RequireValidVersion(options.version);
    if (options.secretKey.size() != ManifestSignature::SecretKeyBytes) {
        throw SignatureError("the secret key has the wrong size");
    }
    for (const auto& named : options.folders) {
        if (const auto problem = FolderProblem(named)) {
            throw PackageError("folder \"" + named.substr(0, 80) + "\" " + *problem);
        }
    }
    const auto files = AssetSourceTree::Scan(options.sourceRoot);

    std::error_code ec;
    fs::create_directories(options.outFolder, ec);
    if (ec) throw PackageError("cannot create " + options.outFolder.string() + ": " + ec.message());
    const PackageFolder folder(options.outFolder, options.name);
    // Chosen before staging, so an unusable sequence is refused before any file is copied.
    const std::int64_t sequence = ChosenSequence(options);
    StagingFolder staging(options.outFolder);

    auto staged = StageBundles(files, staging.Path());
    std::vector<BundleInfo> infos;
    // Copied, not moved: PublishBundles still needs each info for the bundle's path and hash.
    for (const auto& bundle : staged) infos.push_back(bundle.info);
    PackageBuildResult result{
        PackageManifest(options.name, options.version, sequence, options.folders, std::move(infos)), 0};
    std::string bytes = result.manifest.ToJsonText();

    // Has to come before PublishBundles, so that a refused version adds no bundle to the folder.
    RefuseConflictingVersion(folder, options.version, bytes);
    result.bundlesWritten = PublishBundles(staged, folder);
    WriteSignedManifest(folder, options.version, bytes, options.secretKey);
    return result;
}

// Returns the rest of a sentence that Build begins with the folder's name, or nullopt when the
// folder is fine. The leading slash is tested early because the segment loop would report it as a
// mere empty segment.
std::optional<std::string> PackageBuilder::FolderProblem(std::string_view folder) {
    if (folder.empty()) return "is empty";
    if (folder.front() == '/') {
        return "is an absolute path; name it as the app asks for it, from the content server's root "
               "(e.g. 1.0.0/Android)";
    }
    if (folder.find('\\') != std::string_view::npos) return "holds a backslash; folders are separated by '/'";
    for (char c : folder) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '_' || c == '-' || c == '/';
        if (!allowed) return "holds a character the app's addresses never have (only letters, digits, '.', '_', '-' and '/')";
    }
    std::string_view rest = folder;
    // "1.0.0/Android" gives the segments "1.0.0" and "Android". For "1.2.0/" the second segment is
    // empty, but no slash follows, so the loop ends before the empty test; in "a//b" a slash does
    // follow the empty segment, and the folder is refused.
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment == "." || segment == "..") return "holds a \"" + std::string(segment) + "\" segment";
        // The last segment may be empty: "1.2.0/" of a platform without a platform folder.
        if (slash == std::string_view::npos) break;
        if (segment.empty()) return "has an empty segment (\"//\")";
        rest.remove_prefix(slash + 1);
    }
    // The manifest's own rule comes last, so that the problems above get their more exact
    // messages.
    if (!PackageManifest::IsValidAddressFolder(folder)) return "is longer than a manifest's folder may be";
    return std::nullopt;
}

// Reads the manifests in the folder and separates the sequence of the given version from the
// highest one among the package's other versions. Manifests that cannot be read or parsed are
// passed over.
PackageBuilder::FolderSequences PackageBuilder::SequencesIn(const fs::path& outFolder, std::string_view package,
                                                            std::string_view version) {
    const std::string prefix = std::string(package) + "_";
    FolderSequences found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(outFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".manifest")) continue;
        const auto text = PackageFolder::ReadSmallFile(entry.path(), PackageFolder::MaxManifestFileBytes);
        if (!text) continue;
        try {
            const PackageManifest manifest = PackageManifest::Parse(*text);
            // The file name prefix is not enough: "core_" also matches a manifest of a package
            // named "core_extra".
            if (manifest.Package() != package) continue;
            if (manifest.Version() == version) {
                found.ofVersion = manifest.Sequence();
            } else {
                found.latestOfOthers = std::max(found.latestOfOthers, manifest.Sequence());
            }
        } catch (const PackageError&) {
            // A manifest of the older format (no sequence) counts as number 0.
        }
    }
    return found;
}

std::int64_t PackageBuilder::NextSequence(const fs::path& outFolder, std::string_view package,
                                          std::string_view version) {
    const auto found = SequencesIn(outFolder, package, version);
    // A version already there keeps its number, so a rebuild from the same input can match the old
    // manifest byte for byte. Otherwise, with other versions at 3 and 5, the new one gets 6.
    return found.ofVersion.value_or(found.latestOfOthers + 1);
}

std::int64_t PackageBuilder::ChosenSequence(const PackageBuildOptions& options) {
    if (!options.sequence) return NextSequence(options.outFolder, options.name, options.version);
    const std::int64_t wanted = *options.sequence;
    if (wanted < 1 || wanted > PackageManifest::MaxSequence) {
        throw PackageError("publish sequence " + std::to_string(wanted) + " is out of range (1 to " +
                           std::to_string(PackageManifest::MaxSequence) + ")");
    }
    // A rebuild of a version that is there already is checked against its content instead.
    const auto found = SequencesIn(options.outFolder, options.name, options.version);
    // With 5 as the latest of the other versions, a new version may take 6 or 9 but not 5, so
    // sequences keep rising in the order of publishing. Gaps are allowed.
    if (!found.ofVersion && wanted <= found.latestOfOthers) {
        throw PackageError("publish sequence " + std::to_string(wanted) + " is not above " +
                           std::to_string(found.latestOfOthers) + ", the latest of " + options.name + " in " +
                           options.outFolder.string() + "; leave --sequence out to take the next one");
    }
    return wanted;
}

// Signs and writes the given text as it is, without the scan, the bundles or the version
// comparison of Build. The caller answers for the text matching the package, the version and the
// bundles in the folder.
void PackageBuilder::PublishManifestText(std::string_view package, std::string_view version,
                                         std::string_view manifestText, std::string_view secretKey,
                                         const fs::path& outFolder) {
    fs::create_directories(outFolder);
    const PackageFolder folder(outFolder, std::string(package));
    PackageFileNames::RequireValidVersion(version);
    WriteSignedManifest(folder, std::string(version), std::string(manifestText), secretKey);
}

}  // namespace Platform::Packages::Build
