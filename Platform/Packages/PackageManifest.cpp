/*
 * Turns manifest JSON into a checked, indexed object and back. Parse checks only the shape and
 * types of the JSON, then hands the values to the constructor, whose Validate checks their
 * contents and fills the two lookup maps. Manifests built in code go through the same Validate, so
 * both routes obey the same rules. A default-made manifest skips it and stays empty.
 */
#include "Platform/Packages/PackageManifest.h"

#include <nlohmann/json.hpp>

#include "Platform/Json/JsonNesting.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFileNames.h"

namespace Platform::Packages {

namespace {

using ordered_json = nlohmann::ordered_json;

// Bundles larger than this are refused: nothing we ship comes close, and a huge
// size from a tampered manifest must not reach the progress arithmetic.
constexpr std::int64_t MaxBundleBytes = std::int64_t{1} << 40;
constexpr std::size_t MaxAssetLocationBytes = 1024;
constexpr std::size_t MaxAddressFolderBytes = 256;

// Upper-case digits are refused, so a hash has one spelling and can be compared as plain text with
// the bundle's file name.
bool IsLowerHex(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The result refers into object, so it must not outlive the parsed document. where starts the
// error message and tells the reader which part of the manifest is at fault.
const ordered_json& Member(const ordered_json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) throw ManifestError(where + " has no \"" + name + "\"");
    return *it;
}

std::string StringMember(const ordered_json& object, const char* name, const std::string& where) {
    const auto& value = Member(object, name, where);
    // Testing the type first keeps the error a ManifestError; get on another type would throw the
    // JSON library's own exception.
    if (!value.is_string()) throw ManifestError(where + ": \"" + name + "\" is not a text");
    return value.get<std::string>();
}

// Copies one entry without judging its values; names, hash, size range and duplicates are left to
// Validate. The index in messages counts from 0.
BundleInfo ParseBundle(const ordered_json& entry, std::size_t index) {
    const std::string where = "manifest bundle " + std::to_string(index);
    if (!entry.is_object()) throw ManifestError(where + " is not an object");
    BundleInfo bundle;
    bundle.fileName = StringMember(entry, "fileName", where);
    bundle.sha256 = StringMember(entry, "sha256", where);
    const auto& size = Member(entry, "size", where);
    // A number written as 12.0 is a floating-point value to the parser and is refused.
    if (!size.is_number_integer()) throw ManifestError(where + ": \"size\" is not an integer");
    // An unsigned value above the int64 range turns negative here, for example
    // 18446744073709551615 becomes -1, and Validate refuses negative sizes.
    bundle.size = size.get<std::int64_t>();
    const auto& assets = Member(entry, "assets", where);
    if (!assets.is_array()) throw ManifestError(where + ": \"assets\" is not a list");
    for (const auto& asset : assets) {
        if (!asset.is_string()) throw ManifestError(where + ": an asset location is not a text");
        bundle.assets.push_back(asset.get<std::string>());
    }
    return bundle;
}

}  // namespace

PackageManifest::PackageManifest(std::string package, std::string version, std::int64_t sequence,
                                 std::vector<std::string> folders, std::vector<BundleInfo> bundles)
    : package_(std::move(package)),
      version_(std::move(version)),
      sequence_(sequence),
      folders_(std::move(folders)),
      bundles_(std::move(bundles)) {
    // Runs after every member is set, because it reads them all. If it throws, no manifest object
    // comes into being.
    Validate();
}

PackageManifest PackageManifest::Parse(std::string_view text) {
    // Depth is checked on the raw text, before the parser builds anything from it.
    if (!Json::JsonNesting::Within(text)) throw ManifestError("the manifest is " + Json::JsonNesting::TooDeepText());
    // The last argument turns parser exceptions off, so bad JSON comes back as a discarded value
    // and is reported as a ManifestError.
    const auto document = ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) throw ManifestError("the manifest is not valid JSON");
    if (!document.is_object()) throw ManifestError("the manifest is not a JSON object");
    const std::string where = "the manifest";
    std::string package = StringMember(document, "package", where);
    std::string version = StringMember(document, "version", where);
    const auto& sequence = Member(document, "sequence", where);
    if (!sequence.is_number_integer()) throw ManifestError("the manifest's \"sequence\" is not an integer");
    // Compared as unsigned before the conversion to int64, so a huge number is refused at its true
    // value. Zero and negative numbers pass this test and are refused by Validate, which needs at
    // least 1.
    if (sequence.is_number_unsigned() && sequence.get<std::uint64_t>() > static_cast<std::uint64_t>(MaxSequence)) {
        throw ManifestError("the manifest's \"sequence\" is out of range");
    }
    const auto& folderList = Member(document, "folders", where);
    if (!folderList.is_array()) throw ManifestError("the manifest's \"folders\" is not a list");
    std::vector<std::string> folders;
    for (const auto& folder : folderList) {
        if (!folder.is_string()) throw ManifestError("the manifest names a folder that is not a text");
        folders.push_back(folder.get<std::string>());
    }
    const auto& list = Member(document, "bundles", where);
    if (!list.is_array()) throw ManifestError("the manifest's \"bundles\" is not a list");
    std::vector<BundleInfo> bundles;
    bundles.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) bundles.push_back(ParseBundle(list[i], i));
    return PackageManifest(std::move(package), std::move(version), sequence.get<std::int64_t>(), std::move(folders),
                           std::move(bundles));
}

void PackageManifest::Validate() {
    PackageFileNames::RequireValidPackageName(package_);
    PackageFileNames::RequireValidVersion(version_);
    if (sequence_ < 1 || sequence_ > MaxSequence) {
        throw ManifestError("the manifest's publish sequence " + std::to_string(sequence_) + " is out of range");
    }
    for (const auto& folder : folders_) {
        if (!IsValidAddressFolder(folder)) {
            // The text failed its check and may be very long, so only its first 80 bytes go into
            // the message.
            throw ManifestError("the manifest names an invalid folder \"" + folder.substr(0, 80) + "\"");
        }
    }
    // The maps hold positions in bundles_, not pointers, so they stay right when the manifest is
    // copied or moved. Code that reorders or changes bundles_ must rebuild them.
    bundleByAsset_.clear();
    bundleByFileName_.clear();
    for (std::size_t i = 0; i < bundles_.size(); ++i) {
        const BundleInfo& bundle = bundles_[i];
        PackageFileNames::RequireValidBundleFileName(bundle.fileName);
        if (!IsLowerHex(bundle.sha256, 64)) {
            throw ManifestError("bundle " + bundle.fileName + " has an invalid sha256");
        }
        // The hash has already been found to be 64 lower-case hex digits, so this fixes the whole
        // name. Two entries with the same content hash therefore share a file name, and the next
        // check but one refuses the second.
        if (bundle.fileName != bundle.sha256 + ".bundle") {
            throw ManifestError("bundle " + bundle.fileName + " is not named after its sha256");
        }
        if (bundle.size < 0 || bundle.size > MaxBundleBytes) {
            throw ManifestError("bundle " + bundle.fileName + " has an invalid size");
        }
        if (!bundleByFileName_.emplace(bundle.fileName, i).second) {
            throw ManifestError("bundle " + bundle.fileName + " is listed twice");
        }
        for (const auto& location : bundle.assets) {
            if (!IsValidAssetLocation(location)) {
                throw ManifestError("bundle " + bundle.fileName + " names an invalid asset location \"" +
                                    location.substr(0, 80) + "\"");
            }
            // One map serves all bundles, so a location repeated within a bundle is refused just
            // like one found in two bundles. Without this, the lookup could not give a single
            // answer.
            if (!bundleByAsset_.emplace(location, i).second) {
                throw ManifestError("asset location \"" + location + "\" is listed twice");
            }
        }
    }
}

// Member order, the two-space indent and the final newline are all part of the output. Changing
// any of them changes the bytes, so a hash or signature made over the earlier text no longer
// matches.
std::string PackageManifest::ToJsonText() const {
    ordered_json document;
    document["package"] = package_;
    document["version"] = version_;
    document["sequence"] = sequence_;
    document["folders"] = folders_;
    // Starts as an array so that a manifest without bundles writes [] and not null, which Parse
    // would refuse.
    auto bundles = ordered_json::array();
    for (const auto& bundle : bundles_) {
        ordered_json entry;
        entry["fileName"] = bundle.fileName;
        entry["size"] = bundle.size;
        entry["sha256"] = bundle.sha256;
        entry["assets"] = bundle.assets;
        bundles.push_back(std::move(entry));
    }
    document["bundles"] = std::move(bundles);
    return document.dump(2) + "\n";
}

std::int64_t PackageManifest::TotalBytes() const {
    std::int64_t total = 0;
    // Validate holds each size to at most 2^40, so the sum fits in int64 for any list shorter than
    // 2^23 bundles.
    for (const auto& bundle : bundles_) total += bundle.size;
    return total;
}

const BundleInfo* PackageManifest::FindBundleForAsset(std::string_view location) const {
    auto it = bundleByAsset_.find(std::string(location));
    // The pointer leads into bundles_ and is good only while this manifest lives and is not
    // assigned to.
    return it == bundleByAsset_.end() ? nullptr : &bundles_[it->second];
}

const BundleInfo* PackageManifest::FindBundle(std::string_view fileName) const {
    auto it = bundleByFileName_.find(std::string(fileName));
    return it == bundleByFileName_.end() ? nullptr : &bundles_[it->second];
}

bool PackageManifest::IsPublishedUnder(std::string_view folder) const {
    for (const auto& published : folders_) {
        // Whole text only: a manifest published under "1.2.0/AndroidPre" does not match
        // "1.2.0/Android".
        if (published == folder) return true;
    }
    return false;
}

bool PackageManifest::IsValidAddressFolder(std::string_view folder) {
    if (folder.empty() || folder.size() > MaxAddressFolderBytes) return false;
    for (char c : folder) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '_' || c == '-' || c == '/';
        if (!allowed) return false;
    }
    std::string_view rest = folder;
    // Walks the segments between slashes. "a/../b" gives "a", then "..", and fails. "1.2.0/" gives
    // "1.2.0", then an empty segment, and passes. Two dots inside a longer name, as in "a..b", are
    // allowed.
    while (true) {
        const auto slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

bool PackageManifest::IsValidAssetLocation(std::string_view location) {
    constexpr std::string_view prefix = "Assets/";
    if (location.size() > MaxAssetLocationBytes || !location.starts_with(prefix)) return false;
    for (char c : location) {
        // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 names, would
        // be negative there and be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return false;
    }
    std::string_view rest = location.substr(prefix.size());
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // Empty segments fail here, unlike in IsValidAddressFolder. "Assets/" alone leaves an
        // empty rest and is refused, and so are "Assets/a/" and "Assets//a".
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

}  // namespace Platform::Packages
