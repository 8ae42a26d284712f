/*
 * Converts the stored record between text and a map of folders to sequence numbers. Parse chooses
 * the form by the first character, and both forms enter their numbers through Raise, so an entry
 * never falls. Malformed text does not throw: it is noted in damage_, which also marks the record
 * for rewriting, and what could be read is kept.
 */
#include "Platform/Packages/Detail/AdoptedSequences.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "Platform/Json/JsonNesting.h"
#include "Platform/Json/JsonNumber.h"
#include "Platform/Packages/Detail/TrimmedText.h"
#include "Platform/Packages/PackageManifest.h"

namespace Platform::Packages::Detail {

namespace {

// A sequence as a record holds it: 0 to the manifest format's highest.
std::optional<std::int64_t> SequenceValue(const nlohmann::json& value) {
    const auto number = Json::JsonNumber::ToInteger<std::int64_t>(value);
    if (!number || *number < 0 || *number > PackageManifest::MaxSequence) return std::nullopt;
    return number;
}

std::optional<std::int64_t> SequenceDigits(std::string_view digits) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars accepts a minus sign, so "-0" would pass as 0 without the test of the first
    // character.
    if (digits.empty() || digits.front() == '-' || error != std::errc() || end != digits.data() + digits.size() ||
        number > PackageManifest::MaxSequence) {
        return std::nullopt;
    }
    return number;
}

bool IsRecordKey(std::string_view folder) { return folder.empty() || PackageManifest::IsValidAddressFolder(folder); }

// A folder name from the file, safe to show in a log line.
std::string Shown(std::string_view folder) {
    // Cut to 80 bytes, with control characters replaced, so a damaged name cannot break the log
    // line.
    std::string shown(folder.substr(0, 80));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return "\"" + shown + "\"";
}

}  // namespace

AdoptedSequences AdoptedSequences::Parse(std::string_view text, const std::vector<std::string>& legacyFolders) {
    AdoptedSequences record;
    const std::string_view trimmed = TrimmedText(text);
    // Empty text goes on to ParseFolders, where it fails to parse and counts as damage.
    if (!trimmed.empty() && trimmed.front() != '{') {
        // Set before the digits are read: a valid number is in the old form and anything else is
        // damage, so both need rewriting.
        record.needsRewrite_ = true;
        const auto legacy = SequenceDigits(trimmed);
        if (!legacy) {
            record.damage_.push_back("holds no publish sequence");
            return record;
        }
        // With the text "7" and two legacy folders, both get 7; with no folders the number
        // protects nothing.
        for (const auto& folder : legacyFolders) {
            if (IsRecordKey(folder)) record.Raise(folder, *legacy);
        }
        return record;
    }
    record.ParseFolders(trimmed);
    if (!record.damage_.empty()) record.needsRewrite_ = true;
    return record;
}

void AdoptedSequences::ParseFolders(std::string_view text) {
    if (!Json::JsonNesting::Within(text)) {
        damage_.push_back("is nested too deeply");
        return;
    }
    // The last argument turns exceptions off. Malformed text yields a discarded value, which is no
    // object, so find is not called on it.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    const auto folders = document.is_object() ? document.find("folders") : document.end();
    if (document.is_discarded() || !document.is_object() || folders == document.end() || !folders->is_object()) {
        damage_.push_back("holds no folder sequences");
        return;
    }
    for (const auto& [folder, value] : folders->items()) {
        const auto sequence = SequenceValue(value);
        if (!IsRecordKey(folder) || !sequence) {
            // One bad entry costs only its own folder; the loop goes on with the rest.
            damage_.push_back("holds no publish sequence for " + Shown(folder));
            continue;
        }
        Raise(folder, *sequence);
    }
}

std::optional<std::int64_t> AdoptedSequences::For(std::string_view folder) const {
    const auto it = folders_.find(folder);
    if (it == folders_.end()) return std::nullopt;
    return it->second;
}

bool AdoptedSequences::Raise(const std::string& folder, std::int64_t sequence) {
    // emplace leaves an existing entry as it is. With 7 stored, 5 and 7 return false, and 9
    // replaces it.
    const auto [it, added] = folders_.emplace(folder, sequence);
    if (added) return true;
    if (sequence <= it->second) return false;
    it->second = sequence;
    return true;
}

std::string AdoptedSequences::ToText() const {
    // Starting from an object makes an empty record write {"folders":{}}, which Parse reads back
    // without damage; a default value would be written as null.
    nlohmann::json folders = nlohmann::json::object();
    for (const auto& [folder, sequence] : folders_) folders[folder] = sequence;
    return nlohmann::json{{"folders", folders}}.dump() + "\n";
}

}  // namespace Platform::Packages::Detail
