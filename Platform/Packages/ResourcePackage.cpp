/*
 * Runs one resource package from initialization to loading, with nearly all state in a shared
 * Impl. Initialization, version requests, manifest updates and scene loads return an operation at
 * once and do their work in a task on the main thread queue; raw file loads and downloader
 * creation run inside the call. Initialization picks the play mode and must succeed before the
 * other work is accepted. In host mode an update adopts a manifest from the cache, the built-in
 * folder or the network, in that order. That manifest then decides which bundles the downloaders
 * take and which file a load reads.
 */
#include "Platform/Packages/ResourcePackage.h"

#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/DeviceClock.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/MainThreadQueue.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Json/JsonNesting.h"
#include "Platform/Packages/AssetSourceTree.h"
#include "Platform/Packages/Detail/DownloadContext.h"
#include "Platform/Packages/Detail/OperationAccess.h"
#include "Platform/Packages/Detail/RemoteTextFetch.h"
#include "Platform/Packages/Detail/TrimmedText.h"
#include "Platform/Packages/ManifestSignature.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"
#include "Platform/Packages/Sha256.h"
#include "Platform/Storage/AtomicFile.h"
#include "Platform/Storage/FolderLock.h"

namespace Platform::Packages {

namespace fs = std::filesystem;
using Detail::OperationAccess;
using Engine::OperationStatus;

namespace {

// Sits inside the cache root and is wiped at every host initialization, so nothing that has to
// outlast a run may be put there.
constexpr const char* PartialFolderName = ".partial";

// Zero and negative values mean the 60 second default. The seconds convert to milliseconds on
// return, so 5 gives 5000 ms and 0 gives 60000 ms.
std::chrono::milliseconds RequestTimeout(int timeoutSeconds) {
    return std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 60);
}

// Adds the device's UTC time in milliseconds as a query value, so that caches keyed on the whole
// URL see a new address. At 1700 ms "a.txt" becomes "a.txt?t=1700", and "a.txt?x=1" becomes
// "a.txt?x=1&t=1700".
std::string WithTimeTicks(std::string url) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        Engine::DeviceClock::UtcNow().time_since_epoch())
                        .count();
    url += (url.find('?') == std::string::npos ? "?t=" : "&t=") + std::to_string(ms);
    return url;
}

// Returns nullopt when the file cannot be opened, measured or read in full, while an empty file
// gives an empty vector. Callers must therefore test the optional, not the size.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank between the size query and the read comes up short here and counts as
    // unreadable, so no half-filled buffer gets out.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
    return bytes;
}

// Drops the folders and the last extension: "Levels/Intro.json" gives "Intro", and
// "Levels/Intro.v2.json" gives "Intro.v2".
std::string SceneNameOf(const std::string& location) {
    return fs::path(location).stem().string();
}

}  // namespace

// Must be owned by a shared_ptr, because queued tasks and fetch callbacks reach it through
// weak_from_this(). They hold it weakly, so pending work does not keep a dropped package alive.
struct ResourcePackage::Impl : std::enable_shared_from_this<Impl> {
    struct PendingUpdate {
        std::shared_ptr<UpdatePackageManifestOperation> op;
        int timeoutSeconds = 60;
    };

    explicit Impl(std::string packageName) : name(std::move(packageName)) {}

    std::string name;
    // Goes from None to Running to Succeeded or Failed. A failed package may be initialized again;
    // a succeeded one stays as it is.
    OperationStatus status = OperationStatus::None;
    std::shared_ptr<InitializationOperation> initOp;
    // Set as the last step of each Initialize overload, so a value here means that the content for
    // that mode is in place.
    std::optional<ResourcePlayMode> mode;

    // Maps a location to its source file. Filled in simulate mode only, where no manifest exists.
    std::map<std::string, fs::path> editorFiles;
    std::optional<PackageFolder> builtin;
    // Passed along when a cached or fetched manifest is read. Built-in manifests are read with
    // nullopt in its place.
    std::optional<std::string> publicKey;
    // When unset, RequirePublishedHere lets every manifest pass.
    std::optional<std::string> addressFolder;
    std::shared_ptr<Storage::FolderLock> cacheLock;  // held while the package uses its cache
    // Set by host initialization only, so a null check on it elsewhere also tells host mode from
    // the other two.
    std::shared_ptr<Detail::DownloadContext> download;
    // Can be empty even after a successful host initialization, when neither the cache nor the
    // built-in folder had a usable manifest. Code that reads it has to check first.
    std::optional<PackageManifest> manifest;

    std::deque<PendingUpdate> updates;
    // True while the three files of one manifest are being fetched. It keeps StartNextUpdate from
    // starting a second update in the meantime.
    bool updating = false;
    // Owns the running text fetches. An entry leaves the map from within its own callback.
    std::map<std::uint64_t, std::unique_ptr<Detail::RemoteTextFetch>> fetches;
    std::uint64_t nextFetchId = 0;
    // Handed to every handle that loads. It is a separate shared counter, not a plain member, so a
    // handle can hold it without holding the package.
    std::shared_ptr<int> openHandles = std::make_shared<int>(0);

    // ---- helpers ----

    template <class Task>
    void Later(Task task) {
        // Runs the task later from the main thread queue. If the package is gone by then, the task
        // is dropped without running.
        Engine::MainThreadQueue::Post([weak = weak_from_this(), task = std::move(task)]() mutable {
            if (auto self = weak.lock()) task(*self);
        });
    }

    std::string NotInitializedError() const { return "package " + name + " is not initialized"; }

    // Callable in host mode only, since it uses download without a check. The main address comes
    // first in the list and the fallback second. The callback looks its fetch up by id, so it
    // counts on running after the emplace at the end and not from within the constructor.
    void StartTextFetch(const std::string& fileName, bool appendTimeTicks, int timeoutSeconds, std::int64_t maxBytes,
                        std::function<void(Impl&, std::optional<std::string>, std::string)> done) {
        std::vector<std::string> urls = {download->remote->GetRemoteMainURL(fileName),
                                         download->remote->GetRemoteFallbackURL(fileName)};
        if (appendTimeTicks) {
            for (auto& url : urls) url = WithTimeTicks(std::move(url));
        }
        const auto id = nextFetchId++;
        auto fetch = std::make_unique<Detail::RemoteTextFetch>(
            std::move(urls), RequestTimeout(timeoutSeconds), maxBytes,
            [weak = weak_from_this(), id, done = std::move(done)](std::optional<std::string> body, std::string error) {
                auto self = weak.lock();
                if (!self) return;
                // This lambda and its captured done live inside the fetch object. Erasing the
                // entry without first moving the fetch into a local would destroy them while they
                // are still in use. The entry is gone before done runs, because done may start new
                // fetches in the same map.
                auto finished = std::move(self->fetches[id]);  // destroyed when this callback returns
                self->fetches.erase(id);
                done(*self, std::move(body), std::move(error));
            });
        fetches.emplace(id, std::move(fetch));
    }

    // ---- initialisation ----

    void RunInitialization(const InitializeParameters& parameters) {
        // Starts from nothing, because this may be a second try after a failure.
        ResetContent();
        try {
            std::visit([this](const auto& p) { Initialize(p); }, parameters);
        } catch (const std::exception& error) {
            // An overload can throw halfway, for instance with the cache lock already taken. The
            // reset gives back the lock and everything else, so a later try does not meet
            // leftovers.
            ResetContent();
            status = OperationStatus::Failed;
            Engine::Log::Error("[ResourcePackage] " + name + " initialization failed: " + error.what());
            OperationAccess::Fail(*initOp, name + " initialization failed: " + error.what());
            return;
        }
        status = OperationStatus::Succeeded;
        Engine::Log::Info("[ResourcePackage] " + name + " initialized (" + std::string(ResourcePlayModeName(*mode)) +
                          ", version " + (CurrentVersion().empty() ? "none" : CurrentVersion()) + ")");
        OperationAccess::Succeed(*initOp);
    }

    // Clears what the Initialize overloads fill in. Queued updates, running fetches and the handle
    // counter are left alone.
    void ResetContent() {
        mode.reset();
        editorFiles.clear();
        builtin.reset();
        publicKey.reset();
        addressFolder.reset();
        download.reset();
        cacheLock.reset();
        manifest.reset();
    }

    void Initialize(const EditorSimulateParameters& parameters) {
        for (auto& file : AssetSourceTree::Scan(parameters.sourceRoot)) {
            // emplace keeps the first entry, so if a scan lists the same location twice the later
            // file is ignored.
            editorFiles.emplace(std::move(file.location), std::move(file.file));
        }
        mode = ResourcePlayMode::EditorSimulateMode;
    }

    // The built-in folder is the only source here, so a missing version or an unreadable manifest
    // fails the initialization. Host mode, in contrast, can start without either.
    void Initialize(const OfflineParameters& parameters) {
        builtin.emplace(parameters.builtinFolder.value_or(DefaultBuiltinFolder()), name);
        const auto version = builtin->ReadVersion();
        if (!version) throw PackageError("no built-in package in " + builtin->Root().string());
        manifest = builtin->ReadManifest(*version, std::nullopt).manifest;
        mode = ResourcePlayMode::OfflinePlayMode;
    }

    // The key and the address folder are set before CachedManifest runs, because it checks the
    // stored manifest against both. No network request is made here: the package starts on what is
    // on disk, and a newer manifest comes only through an update.
    void Initialize(const HostParameters& parameters) {
        if (!parameters.remote) throw PackageError("host mode needs remote services");
        publicKey = ManifestSignature::PublicKeyFromHex(parameters.manifestPublicKeyHex);
        addressFolder = parameters.addressFolder;
        if (parameters.useBuiltin) builtin.emplace(parameters.builtinFolder.value_or(DefaultBuiltinFolder()), name);
        const fs::path cacheRoot =
            parameters.cacheFolder.value_or(App::Application::persistentDataPath() / "PackageCache" / name);
        fs::create_directories(cacheRoot);
        // Before the clean-up below: another running copy's files in flight are not stale.
        cacheLock = Storage::FolderLock::Acquire(cacheRoot);
        const fs::path temp = cacheRoot / PartialFolderName;
        RemoveStaleTemporaryFiles(cacheRoot, temp);
        download = std::make_shared<Detail::DownloadContext>(PackageFolder(cacheRoot, name), temp, parameters.remote);
        manifest = CachedManifest();
        if (!manifest) manifest = BuiltinManifest();
        mode = ResourcePlayMode::HostPlayMode;
    }

    fs::path DefaultBuiltinFolder() const { return App::Application::streamingAssetsPath() / "Packages" / name; }

    // A killed download leaves its temporary file behind, a killed manifest write
    // its temporary file beside the target; neither is ever resumed.
    void RemoveStaleTemporaryFiles(const fs::path& cacheRoot, const fs::path& temp) {
        // Clean-up is best effort. It works through error codes and goes on after a failed
        // removal, so a leftover file that cannot be deleted does not by itself fail the
        // initialization.
        std::error_code ec;
        std::uintmax_t removed = 0;
        if (fs::exists(temp, ec)) {
            const auto count = fs::remove_all(temp, ec);
            // A read-only cache can still serve what it holds; only downloads will fail.
            if (ec) {
                Engine::Log::Warning("[ResourcePackage] " + name + ": cannot clean " + temp.string() + ": " +
                                     ec.message());
            } else {
                // remove_all counts the folder itself too. With three files in it the call returns
                // 4, and 3 are added.
                removed += count - 1;
            }
        }
        for (const auto& entry : fs::directory_iterator(cacheRoot, ec)) {
            // The name test comes first, so files without a temporary name are never passed to
            // remove.
            if (Storage::AtomicFile::IsTemporaryName(entry.path().filename().string()) &&
                fs::remove(entry.path(), ec)) {
                ++removed;
            }
        }
        if (removed > 0) {
            Engine::Log::Info("[ResourcePackage] " + name + ": removed " + std::to_string(removed) +
                              " stale temporary file(s) from the cache");
        }
    }

    // Puts the stored manifest through the same publisher and rollback checks as a fetched one. A
    // PackageError is logged and turned into nullopt, which makes host initialization fall back to
    // the built-in manifest; other exceptions fail the initialization.
    std::optional<PackageManifest> CachedManifest() {
        try {
            const auto version = download->cache.ReadVersion();
            if (!version) return std::nullopt;
            auto cached = download->cache.ReadManifest(*version, publicKey).manifest;
            RequirePublishedHere(cached);
            RequireNoRollback(cached);
            return cached;
        } catch (const PackageError& error) {
            Engine::Log::Warning("[ResourcePackage] " + name + ": cached manifest refused: " + error.what());
            return std::nullopt;
        }
    }

    // ---- what a manifest was published for ----

    void RequirePublishedHere(const PackageManifest& candidate) const {
        // Passes when no address folder was configured or when the manifest lists that folder;
        // otherwise throws with the folders it does list. For folders a and b the message names
        // "a", "b"; for an empty list it says "no folder".
        if (!addressFolder || candidate.IsPublishedUnder(*addressFolder)) return;
        std::string named;
        for (const auto& folder : candidate.Folders()) named += (named.empty() ? "\"" : ", \"") + folder + "\"";
        throw ManifestError("manifest of " + name + " " + candidate.Version() + " is published for " +
                            (named.empty() ? std::string("no folder") : named) + ", not for \"" + *addressFolder +
                            "\"");
    }

    // The highest publish sequence this cache adopted; a damaged record counts
    // as none (it is written again at the next adoption).
    std::optional<std::int64_t> AdoptedSequence() const {
        try {
            return download->cache.ReadSequence();
        } catch (const PackageError& error) {
            Engine::Log::Warning("[ResourcePackage] " + name + ": " + error.what());
            return std::nullopt;
        }
    }

    // Compares against the sequence recorded in the cache, not the manifest in memory. With 12
    // recorded, a candidate with 11 throws while 12 or 13 passes, so the same manifest can be
    // adopted again. Without a cache or a readable record there is nothing to compare and the
    // candidate passes.
    void RequireNoRollback(const PackageManifest& candidate) const {
        if (!download) return;
        const auto adopted = AdoptedSequence();
        if (adopted && candidate.Sequence() < *adopted) {
            throw ManifestError("manifest of " + name + " " + candidate.Version() + " has publish sequence " +
                                std::to_string(candidate.Sequence()) + ", older than the adopted " +
                                std::to_string(*adopted) + "; refusing to roll back");
        }
    }

    // Writes only when the number grows or no record can be read, so the record never moves down:
    // with 12 recorded, adopting 12 again writes nothing.
    void RecordAdopted(const PackageManifest& adopted) const {
        const auto recorded = AdoptedSequence();
        if (!recorded || adopted.Sequence() > *recorded) download->cache.WriteSequence(adopted.Sequence());
    }

    std::optional<PackageManifest> BuiltinManifest() {
        if (!builtin) return std::nullopt;
        const auto version = builtin->ReadVersion();
        if (!version) return std::nullopt;
        return builtin->ReadManifest(*version, std::nullopt).manifest;
    }

    // Gives an empty string when no manifest is loaded. TryUpdate and RequestVersion rely on that
    // to mean "no version".
    std::string CurrentVersion() const {
        if (mode == ResourcePlayMode::EditorSimulateMode) return SimulatedVersion;
        return manifest ? manifest->Version() : std::string();
    }

    // ---- version request ----

    void RequestVersion(const std::shared_ptr<RequestPackageVersionOperation>& op, bool appendTimeTicks,
                        int timeoutSeconds) {
        // Checked when the task runs, not when the request was made. A request issued while
        // initialization is still under way can succeed if that has finished by now.
        if (status != OperationStatus::Succeeded) {
            OperationAccess::Fail(*op, NotInitializedError());
            return;
        }
        // Offline and simulate mode have no remote side, so they answer with the version they
        // already hold.
        if (mode != ResourcePlayMode::HostPlayMode) {
            const std::string version = CurrentVersion();
            if (version.empty()) {
                OperationAccess::Fail(*op, name + " has no version");
                return;
            }
            OperationAccess::SetVersion(*op, version);
            OperationAccess::Succeed(*op);
            return;
        }
        StartTextFetch(PackageFileNames::VersionFile(name), appendTimeTicks, timeoutSeconds,
                       PackageFolder::MaxVersionFileBytes, [op](Impl& self, std::optional<std::string> body, std::string error) {
                           if (!body) {
                               OperationAccess::Fail(*op, self.name + " version request failed: " + error);
                               return;
                           }
                           // Trimming comes before the pattern check, so a line break at the end
                           // of the file does not make the version invalid. The result is only
                           // reported to the operation; adopting it takes a separate update.
                           std::string version(Detail::TrimmedText(*body));
                           if (!PackageFileNames::IsValidVersion(version)) {
                               OperationAccess::Fail(*op, self.name + " version request answered an invalid version text");
                               return;
                           }
                           OperationAccess::SetVersion(*op, std::move(version));
                           OperationAccess::Succeed(*op);
                       });
    }

    // ---- manifest updates, one at a time ----

    void StartNextUpdate() {
        // An update settled without the network leaves updating false and the loop takes the next
        // one. One that starts a fetch sets updating and ends the loop, and CompleteManifestFetch
        // calls back in here. With A already current and B and C needing a fetch, A finishes at
        // once, B starts and C waits.
        while (!updating && !updates.empty()) {
            PendingUpdate next = std::move(updates.front());
            updates.pop_front();
            RunUpdate(next);
        }
    }

    // No error means success, also when the requested version was already the current one.
    void FinishUpdate(const std::shared_ptr<UpdatePackageManifestOperation>& op, std::optional<std::string> error) {
        if (error) {
            OperationAccess::Fail(*op, *error);
        } else {
            Engine::Log::Info("[ResourcePackage] " + name + ": manifest version " + op->PackageVersion() + " adopted");
            OperationAccess::Succeed(*op);
        }
    }

    // Turns anything thrown on the way, such as a rollback refusal or a failed cache write, into a
    // failed operation. Clearing updating lets the loop in StartNextUpdate go on to the next
    // request.
    void RunUpdate(const PendingUpdate& pending) {
        try {
            TryUpdate(pending);
        } catch (const std::exception& error) {
            updating = false;
            FinishUpdate(pending.op, name + " manifest update failed: " + error.what());
        }
    }

    // Tries the cheapest answer first: the version in use, then a copy on disk, then the network.
    // Each path ends in FinishUpdate except the last, where CompleteManifestFetch calls it once
    // the files are in.
    void TryUpdate(const PendingUpdate& pending) {
        const auto& op = pending.op;
        const std::string& version = op->PackageVersion();
        if (status != OperationStatus::Succeeded) return FinishUpdate(op, NotInitializedError());
        // The version becomes part of file names below, so it has to match the pattern before any
        // path or URL is built from it. The message quotes at most 80 characters of a bad one.
        if (!PackageFileNames::IsValidVersion(version)) {
            return FinishUpdate(op, name + " manifest update refused: invalid package version \"" +
                                        version.substr(0, 80) + "\"");
        }
        if (version == CurrentVersion()) {
            // The manifest in use is checked against the recorded sequence again. If it is older,
            // this throws and RunUpdate reports the failure.
            if (mode == ResourcePlayMode::HostPlayMode && manifest) RequireNoRollback(*manifest);
            return FinishUpdate(op, std::nullopt);
        }
        if (mode != ResourcePlayMode::HostPlayMode) {
            return FinishUpdate(op, name + " holds only version \"" + CurrentVersion() + "\" in " +
                                        std::string(ResourcePlayModeName(*mode)) + ", not \"" + version + "\"");
        }
        if (AdoptLocalVersion(version)) return FinishUpdate(op, std::nullopt);
        FetchManifest(pending);
    }

    // The cache (from an earlier run) or the built-in folder may hold the version already.
    bool AdoptLocalVersion(const std::string& version) {
        // Returns true once a copy on disk is in use and false when a fetch is needed. A cached
        // copy refused with a PackageError is only logged, and the search goes on to the built-in
        // folder and then the network.
        if (download->cache.HasManifest(version)) {
            try {
                auto cached = download->cache.ReadManifest(version, publicKey).manifest;
                // Both checks come before the first write, so a refused manifest changes neither
                // the sequence record, the version file nor the manifest in memory.
                RequirePublishedHere(cached);
                RequireNoRollback(cached);
                RecordAdopted(cached);
                download->cache.WriteVersion(version);
                manifest = std::move(cached);
                return true;
            } catch (const PackageError& error) {
                Engine::Log::Warning("[ResourcePackage] " + name + ": cached manifest " + version +
                                     " refused, fetching it again: " + error.what());
            }
        }
        // A missing built-in version is an empty optional, which never equals the requested
        // string. Unlike above, nothing is caught here: a built-in manifest that is unreadable or
        // too old fails the update and no fetch is tried.
        if (builtin && builtin->ReadVersion() == version) {
            auto shipped = builtin->ReadManifest(version, std::nullopt).manifest;
            RequireNoRollback(shipped);
            RecordAdopted(shipped);
            manifest = std::move(shipped);
            // The next start then adopts the built-in manifest too.
            std::error_code ec;
            // A failed removal is ignored, since the built-in manifest is already in use for this
            // run.
            fs::remove(download->cache.Root() / PackageFileNames::VersionFile(name), ec);
            return true;
        }
        return false;
    }

    // Shared by the three fetch callbacks of one update. pending has to match the number of
    // fetches that FetchManifest starts, or the update would complete too early or not at all.
    struct ManifestParts {
        std::optional<std::string> bytes, hash, signature;
        std::string errors;
        int pending = 3;
    };

    // Starts the three fetches side by side, and they may finish in any order. collect builds a
    // callback for each that stores its body in the given slot.
    void FetchManifest(const PendingUpdate& pending) {
        updating = true;
        auto op = pending.op;
        const std::string version = op->PackageVersion();
        auto parts = std::make_shared<ManifestParts>();
        auto collect = [op, parts](std::optional<std::string> ManifestParts::*slot) {
            return [op, parts, slot](Impl& self, std::optional<std::string> body, std::string error) {
                (*parts).*slot = std::move(body);
                // Failures are joined in order of arrival: "x" and then "y" gives "x; y".
                if (!error.empty()) parts->errors += (parts->errors.empty() ? "" : "; ") + error;
                // Only the callback that brings the count to zero goes on, so a failed file does
                // not cut the other two short.
                if (--parts->pending == 0) self.CompleteManifestFetch(op, *parts);
            };
        };
        StartTextFetch(PackageFileNames::HashFile(name, version), false, pending.timeoutSeconds,
                       PackageFolder::MaxSideFileBytes, collect(&ManifestParts::hash));
        StartTextFetch(PackageFileNames::SignatureFile(name, version), false, pending.timeoutSeconds,
                       PackageFolder::MaxSideFileBytes, collect(&ManifestParts::signature));
        StartTextFetch(PackageFileNames::ManifestFile(name, version), false, pending.timeoutSeconds,
                       PackageFolder::MaxManifestFileBytes, collect(&ManifestParts::bytes));
    }

    // Works in stages: all three files must be there, then the manifest must be accepted, then it
    // is stored, and only then does it replace the one in memory. A failure at any stage leaves
    // the manifest in use as it was.
    void CompleteManifestFetch(const std::shared_ptr<UpdatePackageManifestOperation>& op, ManifestParts& parts) {
        const std::string& version = op->PackageVersion();
        std::optional<std::string> error;
        // Separates a manifest that could not be written from one that could not be fetched or was
        // refused. The first is reported as Storage, the other two as Network.
        bool storage = false;
        if (!parts.bytes || !parts.hash || !parts.signature) {
            error = name + " manifest " + version + " could not be fetched: " + parts.errors;
        } else {
            std::optional<SignedManifest> accepted;
            try {
                accepted = SignedManifest::Accept(name, version, std::move(*parts.bytes), std::move(*parts.hash),
                                                  std::move(*parts.signature), publicKey);
                RequirePublishedHere(accepted->manifest);
                RequireNoRollback(accepted->manifest);
            } catch (const std::exception& refused) {
                error = name + " manifest " + version + " refused: " + refused.what();
            }
            if (!error) {
                // A try block of its own, so a write error is not reported as a refusal. The
                // version file is written after the manifest it names, so a stop in between does
                // not leave it naming a manifest that was not stored.
                try {
                    download->cache.WriteManifest(version, accepted->bytes, accepted->hashText,
                                                  accepted->signatureText);
                    RecordAdopted(accepted->manifest);
                    download->cache.WriteVersion(version);
                    manifest = std::move(accepted->manifest);
                } catch (const std::exception& unwritten) {
                    error = name + " manifest " + version + " could not be stored: " + unwritten.what();
                    storage = true;
                }
            }
        }
        if (error) {
            // Reported through the operation only: its caller logs it (once).
            OperationAccess::SetErrorKind(*op, storage ? DownloadErrorKind::Storage : DownloadErrorKind::Network);
        }
        // Has to be cleared before StartNextUpdate, whose loop does not run while it is set. The
        // finished operation is reported first, so updates complete in the order they were queued.
        updating = false;
        FinishUpdate(op, error);
        StartNextUpdate();
    }

    // ---- downloads ----

    bool Lacks(const BundleInfo& bundle) const {
        // A bundle shipped in the built-in folder does not count as lacking. Needs host mode, as
        // download is used unchecked.
        return !download->cache.HoldsBundle(bundle) && !(builtin && builtin->HoldsBundle(bundle));
    }

    // setupError carries the reason when the package was not ready. Outside host mode download is
    // null, and both callers then pass an empty bundle list.
    std::shared_ptr<ResourceDownloaderOperation> MakeDownloader(std::vector<BundleInfo> bundles, int concurrency,
                                                                int retries, std::string setupError) {
        return std::shared_ptr<ResourceDownloaderOperation>(new ResourceDownloaderOperation(
            download, std::move(bundles), concurrency, retries, std::move(setupError)));
    }

    // ---- loads ----

    RawFileHandle Load(const std::string& location) {
        // Looks in the cache first and then in the built-in folder, and returns the first copy
        // whose SHA-256 matches the manifest. A broken cached copy is therefore covered by an
        // intact built-in one, and the load still succeeds.
        if (status != OperationStatus::Succeeded) return RawFileHandle::Failed(location, NotInitializedError());
        if (mode == ResourcePlayMode::EditorSimulateMode) return LoadSimulated(location);
        const BundleInfo* bundle = manifest ? manifest->FindBundleForAsset(location) : nullptr;
        if (!bundle) return RawFileHandle::Failed(location, "no asset \"" + location + "\" in package " + name);
        bool damaged = false;
        for (const PackageFolder* folder : {download ? &download->cache : nullptr, builtin ? &*builtin : nullptr}) {
            if (!folder || !folder->HoldsBundle(*bundle)) continue;
            auto bytes = ReadWholeFile(folder->BundlePath(*bundle));
            if (bytes && Sha256::Hex(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())) ==
                             bundle->sha256) {
                return RawFileHandle::Loaded(location, std::move(*bytes), openHandles);
            }
            // Reached when a folder holds the bundle but its file cannot be read or has the wrong
            // hash. If no folder holds it, damaged stays false and the error says "not
            // downloaded".
            damaged = true;
            // Only the cached copy is deleted; a damaged built-in file stays where it is.
            if (download && folder == &download->cache) {
                std::error_code ec;
                fs::remove(folder->BundlePath(*bundle), ec);
                Engine::Log::Warning("[ResourcePackage] " + name + ": damaged cached bundle " + bundle->fileName +
                                     " removed");
            }
        }
        return RawFileHandle::Failed(location,
                                     "asset \"" + location + "\" of package " + name + " is " +
                                         (damaged ? "damaged" : "not downloaded") + " (" + bundle->fileName + ")",
                                     damaged);
    }

    // There is no manifest here and so no hash to compare; the source file is returned as it is on
    // disk.
    RawFileHandle LoadSimulated(const std::string& location) {
        auto it = editorFiles.find(location);
        if (it == editorFiles.end()) {
            return RawFileHandle::Failed(location, "no asset \"" + location + "\" in package " + name);
        }
        auto bytes = ReadWholeFile(it->second);
        if (!bytes) return RawFileHandle::Failed(location, "cannot read " + it->second.string());
        return RawFileHandle::Loaded(location, std::move(*bytes), openHandles);
    }

    SceneLoadResult LoadScene(const std::string& location, Engine::LoadSceneMode loadMode,
                              const SceneLoadOptions& options) {
        // success starts out false, so each early return below reports a failure and only has to
        // fill in the reason.
        SceneLoadResult result{false, location, {}};
        if (options.localPhysics || options.suspendLoad) {
            result.lastError = "local physics scenes and suspended loads are not supported";
            return result;
        }
        RawFileHandle handle = Load(location);
        if (!handle.IsValid()) {
            result.lastError = handle.LastError();
            result.damaged = handle.IsDamaged();
            return result;
        }
        const std::string text = handle.GetRawFileText();
        // The text is already a string of its own, so the handle can go before the slower parsing
        // and scene loading.
        handle.Release();
        // Comes before the parse, so text nested too deeply never reaches the parser.
        if (!Json::JsonNesting::Within(text)) {
            result.lastError = "scene \"" + location + "\" is " + Json::JsonNesting::TooDeepText();
            return result;
        }
        // The false argument turns parse exceptions off, and bad JSON comes back as a discarded
        // value that the next check catches.
        const auto scene = nlohmann::json::parse(text, nullptr, false);
        if (scene.is_discarded()) {
            result.lastError = "scene \"" + location + "\" is not valid JSON";
            return result;
        }
        try {
            Engine::SceneManager::LoadSceneFromJson(scene, loadMode, SceneNameOf(location));
        } catch (const std::exception& error) {
            result.lastError = error.what();
            return result;
        }
        result.success = true;
        return result;
    }
};

ResourcePackage::ResourcePackage(std::string name) : impl_(std::make_shared<Impl>(std::move(name))) {}

ResourcePackage::~ResourcePackage() = default;

const std::string& ResourcePackage::Name() const { return impl_->name; }

OperationStatus ResourcePackage::InitializeStatus() const { return impl_->status; }

std::optional<ResourcePlayMode> ResourcePackage::PlayMode() const { return impl_->mode; }

// A call during a running initialization returns the same operation. After a success it returns a
// fresh, already succeeded one and ignores the new parameters. In the None and Failed states it
// starts over.
std::shared_ptr<InitializationOperation> ResourcePackage::InitializeAsync(InitializeParameters parameters) {
    auto& impl = *impl_;
    if (impl.status == OperationStatus::Running) return impl.initOp;
    if (impl.status == OperationStatus::Succeeded) {
        Engine::Log::Warning("[ResourcePackage] " + impl.name + " is already initialized; nothing changes");
        auto op = OperationAccess::Make<InitializationOperation>();
        OperationAccess::Succeed(*op);
        return op;
    }
    // Set before the task is queued, so a second call made before the task runs joins this one and
    // does not start another.
    impl.status = OperationStatus::Running;
    impl.initOp = OperationAccess::Make<InitializationOperation>();
    impl.Later([parameters = std::move(parameters)](Impl& self) { self.RunInitialization(parameters); });
    return impl.initOp;
}

std::shared_ptr<RequestPackageVersionOperation> ResourcePackage::RequestPackageVersionAsync(bool appendTimeTicks,
                                                                                            int timeoutSeconds) {
    auto op = OperationAccess::Make<RequestPackageVersionOperation>();
    impl_->Later([op, appendTimeTicks, timeoutSeconds](Impl& self) {
        self.RequestVersion(op, appendTimeTicks, timeoutSeconds);
    });
    return op;
}

// The request joins the queue inside this call, so updates run in the order they were asked for. A
// posted StartNextUpdate that finds the queue empty or an update running does nothing.
std::shared_ptr<UpdatePackageManifestOperation> ResourcePackage::UpdatePackageManifestAsync(
    const std::string& packageVersion, int timeoutSeconds) {
    auto op = OperationAccess::Make<UpdatePackageManifestOperation>(packageVersion);
    impl_->updates.push_back({op, timeoutSeconds});
    impl_->Later([](Impl& self) { self.StartNextUpdate(); });
    return op;
}

std::string ResourcePackage::GetPackageVersion() const {
    return impl_->status == OperationStatus::Succeeded ? impl_->CurrentVersion() : std::string();
}

// The list is fixed at this moment and holds copies of the bundle entries, so a manifest adopted
// later does not change it. In offline and simulate mode it is empty.
std::shared_ptr<ResourceDownloaderOperation> ResourcePackage::CreateResourceDownloader(int concurrency, int retries) {
    auto& impl = *impl_;
    if (impl.status != OperationStatus::Succeeded) return impl.MakeDownloader({}, concurrency, retries, impl.NotInitializedError());
    std::vector<BundleInfo> lacking;
    if (impl.download && impl.manifest) {
        for (const auto& bundle : impl.manifest->Bundles()) {
            if (impl.Lacks(bundle)) lacking.push_back(bundle);
        }
    }
    return impl.MakeDownloader(std::move(lacking), concurrency, retries, {});
}

std::shared_ptr<ResourceDownloaderOperation> ResourcePackage::CreateBundleDownloader(
    const std::vector<std::string>& locations, bool /*recursive*/, int concurrency, int retries) {
    auto& impl = *impl_;
    if (impl.status != OperationStatus::Succeeded) return impl.MakeDownloader({}, concurrency, retries, impl.NotInitializedError());
    std::vector<BundleInfo> lacking;
    std::set<std::string> seen;
    for (const auto& location : locations) {
        // A valid location in host mode implies a loaded manifest that knows the asset. That is
        // why the lookup below uses manifest and bundle without null checks.
        if (!CheckLocationValid(location)) {
            Engine::Log::Warning("[ResourcePackage] " + impl.name + ": no asset \"" + location + "\" to download");
            continue;
        }
        if (!impl.download) continue;
        const BundleInfo* bundle = impl.manifest->FindBundleForAsset(location);
        // Several assets can share a bundle. If two locations lead to the same file name, the
        // second insert returns false and the bundle is listed once.
        if (seen.insert(bundle->fileName).second && impl.Lacks(*bundle)) lacking.push_back(*bundle);
    }
    return impl.MakeDownloader(std::move(lacking), concurrency, retries, {});
}

// Says that the package knows the asset, not that its bundle is on disk; a load of a valid
// location can still fail as "not downloaded".
bool ResourcePackage::CheckLocationValid(const std::string& location) const {
    if (impl_->status != OperationStatus::Succeeded) return false;
    if (impl_->mode == ResourcePlayMode::EditorSimulateMode) return impl_->editorFiles.contains(location);
    return impl_->manifest && impl_->manifest->FindBundleForAsset(location) != nullptr;
}

// Reads and hashes the whole file on the calling thread before it returns.
RawFileHandle ResourcePackage::LoadRawFileSync(const std::string& location) { return impl_->Load(location); }

int ResourcePackage::OpenHandleCount() const { return *impl_->openHandles; }

// The load itself is done in one go inside the queued task, which keeps its own copies of the
// arguments.
std::shared_ptr<SceneLoadOperation> ResourcePackage::LoadSceneAsync(
    const std::string& location, Engine::LoadSceneMode mode, SceneLoadOptions options,
    std::function<void(const SceneLoadResult&)> onCompleted) {
    auto op = OperationAccess::Make<SceneLoadOperation>();
    impl_->Later([op, location, mode, options, onCompleted = std::move(onCompleted)](Impl& self) {
        SceneLoadResult result = self.LoadScene(location, mode, options);
        if (result.success) {
            Engine::Log::Info("[ResourcePackage] " + self.name + ": scene \"" + location + "\" loaded");
        }
        // The result is stored before the operation is marked finished, so code that reacts to the
        // finish can already read it. onCompleted runs last and sees a completed operation.
        OperationAccess::SetResult(*op, result);
        if (result.success) {
            OperationAccess::Succeed(*op);
        } else {
            OperationAccess::Fail(*op, result.lastError);
        }
        if (onCompleted) onCompleted(result);
    });
    return op;
}

}  // namespace Platform::Packages
