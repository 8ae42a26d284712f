#pragma once
// The highest publish sequence a download cache adopted, kept per CDN folder a
// manifest was fetched for ("<Package>.sequence" in the cache). A package is
// served from several folders over its life (one per app version for the base
// package, the whitelist's Pre folders), and the package tool numbers each
// output folder on its own, so a sequence only means something against the
// same folder: an older manifest of a folder is refused, a folder never
// adopted from starts fresh.
//
// The file's forms:
//   {"folders":{"1.2.0/Android":7,"Music/Android":3}}   written now
//   7                                                   written by earlier releases
// An earlier release's single number was written beside the manifest the cache
// then adopted, so it protects every folder that manifest names (the reader is
// told them). Damage counts as no record: a text of neither form for every
// folder, one malformed entry for its folder alone. Entries only ever rise.
//
// The key "" is the one series of a package given no address folder.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Packages::Detail {

class AdoptedSequences {
public:
    // The most a record file may hold: about a thousand folders.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    AdoptedSequences() = default;
    // legacyFolders: the folders an earlier release's single number protects.
    static AdoptedSequences Parse(std::string_view text, const std::vector<std::string>& legacyFolders);

    std::optional<std::int64_t> For(std::string_view folder) const;
    // Raises the folder's entry to sequence; false when it was that high already.
    bool Raise(const std::string& folder, std::int64_t sequence);
    // Whether the file should be written again though nothing rose: it was in the
    // earlier form, or damaged.
    bool NeedsRewrite() const { return needsRewrite_; }
    // After ToText() was stored: the file now is in the current form.
    void MarkWritten() {
        needsRewrite_ = false;
        damage_.clear();
    }
    // What was wrong with the text read, one line per fault; empty when nothing was.
    const std::vector<std::string>& Damage() const { return damage_; }
    const std::map<std::string, std::int64_t, std::less<>>& Folders() const { return folders_; }

    // The current form, ending in a line break.
    std::string ToText() const;

private:
    void ParseFolders(std::string_view text);

    std::map<std::string, std::int64_t, std::less<>> folders_;
    std::vector<std::string> damage_;
    bool needsRewrite_ = false;
};

}  // namespace Platform::Packages::Detail
