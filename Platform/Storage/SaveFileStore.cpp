/*
 * Keeps only the file's path in memory: loads, saves, deletes and existence checks each read the
 * whole file under the mutex, and a change writes it back whole. ReadEntries is the gate to the
 * data. It returns entries that have all passed ProblemOf, or an empty object, or throws, so the
 * helpers above it do not check the shape again. Those helpers take the path as an argument and do
 * not lock; the calling method must already hold mutex_, which also keeps a read and the write
 * after it together.
 */
#include "Platform/Storage/SaveFileStore.h"

#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "Platform/App/Application.h"
#include "Platform/Engine/Log.h"
#include "Platform/Json/JsonNesting.h"
#include "Platform/Storage/AtomicFile.h"
#include "Platform/Storage/Detail/CorruptCopy.h"
#include "Platform/Storage/Detail/Utf8Text.h"
#include "Platform/Storage/StorageError.h"

namespace Platform::Storage {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A file with any other number counts as corrupt and is set aside, so raising this without
// converting old files would empty existing saves.
constexpr int FileFormat = 1;

enum class EntryType { Bool, Int, String };

struct EntryTypeInfo {
    EntryType type;
    const char* tag;          // in the file
    const char* description;  // in messages
};

// Must stay in the order of EntryType, because InfoOf uses the enum value as index: Int is 1 and
// finds "int". A new type also needs a case in ValueMatches, or its entries are judged malformed.
constexpr EntryTypeInfo EntryTypes[] = {
    {EntryType::Bool, "bool", "a flag"},
    {EntryType::Int, "int", "an integer"},
    {EntryType::String, "string", "a text"},
};

const EntryTypeInfo& InfoOf(EntryType type) { return EntryTypes[static_cast<int>(type)]; }

std::optional<EntryType> TypeOfTag(const json& tag) {
    // get_ref throws on a value that is not a string, so that case is settled first.
    if (!tag.is_string()) return std::nullopt;
    for (const EntryTypeInfo& info : EntryTypes) {
        if (tag.get_ref<const std::string&>() == info.tag) return info.type;
    }
    return std::nullopt;
}

bool FitsInt32(const json& value) {
    // The parser stores non-negative integers as unsigned. They are compared as such because
    // 18446744073709551615 read as int64_t would become -1 and pass. 2147483647 fits, 2147483648
    // does not, and 1.0 is refused below as a floating-point number.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
}

bool ValueMatches(EntryType type, const json& value) {
    switch (type) {
        case EntryType::Bool: return value.is_boolean();
        case EntryType::Int: return FitsInt32(value);
        case EntryType::String: return value.is_string();
    }
    return false;
}

// Why the bytes are no save file; absent when they are one.
std::optional<std::string> ProblemOf(const json& root) {
    if (root.is_discarded()) return "not valid JSON";
    if (!root.is_object()) return "not a JSON object";
    const auto format = root.find("format");
    // The text "1" does not equal the number 1 and is refused too.
    if (format == root.end() || *format != FileFormat) return "unknown format";
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) return "no entries object";
    // One bad entry condemns the whole file; an empty entries object is fine.
    for (const auto& [key, entry] : entries->items()) {
        // On a const json, operator[] requires the key to exist, so contains() has to come first.
        const auto type = entry.is_object() && entry.contains("type") ? TypeOfTag(entry["type"]) : std::nullopt;
        if (!type || !entry.contains("value") || !ValueMatches(*type, entry["value"])) {
            return "malformed entry \"" + key + "\"";
        }
    }
    return std::nullopt;
}

// A damaged save file must not stop every start: its bytes are copied aside,
// the file is removed and the store starts empty. Only when no copy can be
// kept is the file left alone and every use refused, so nothing is lost.
json SetAsideCorrupt(const fs::path& file, const std::string& bytes, const std::string& problem) {
    const std::string what = "save file " + file.string() + " is corrupt (" + problem + ")";
    std::optional<fs::path> copy;
    try {
        // The copy is complete and flushed before the original is removed, so the bytes exist
        // under at least one name throughout.
        copy = Detail::KeepCorruptCopy(file, bytes);
    } catch (const WriteError& error) {
        throw CorruptFileError(what + " and no copy could be kept (" + error.what() + "); it is left untouched");
    }
    if (!copy) throw CorruptFileError(what + " and no copy could be kept; it is left untouched");
    std::error_code ec;
    // Every operation reads the file again, so leaving it in place would produce another copy each
    // time.
    fs::remove(file, ec);
    if (ec) throw CorruptFileError(what + "; its bytes are kept in " + copy->string() + " but it cannot be removed: " + ec.message());
    Engine::Log::Error("[SaveFileStore] " + what + "; its bytes are kept in " + copy->string() +
                       ", starting with an empty save file");
    return json::object();
}

// The checked "entries" object of the file; an empty object when there is no file.
json ReadEntries(const fs::path& file) {
    const std::optional<std::string> bytes = AtomicFile::ReadIfPresent(file);
    if (!bytes) return json::object();
    // Nesting is measured on the raw bytes, so text that is too deep never reaches the parser.
    if (!Json::JsonNesting::Within(*bytes)) return SetAsideCorrupt(file, *bytes, Json::JsonNesting::TooDeepText());
    // With exceptions off, a syntax error gives a discarded value, which ProblemOf reports first.
    json root = json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
    if (auto problem = ProblemOf(root)) return SetAsideCorrupt(file, *bytes, *problem);
    // ProblemOf has established that "entries" exists and is an object.
    return std::move(root["entries"]);
}

void WriteEntries(const fs::path& file, json entries) {
    // nlohmann::json turns a braced list of pairs that each start with a string into an object,
    // not an array.
    const json root = {{"format", FileFormat}, {"entries", std::move(entries)}};
    AtomicFile::Write(file, root.dump(2) + "\n");
}

// The stored value of key when it has the wanted type; std::nullopt when absent.
std::optional<json> FindValue(const fs::path& file, std::string_view key, EntryType wanted) {
    const json entries = ReadEntries(file);
    const auto entry = entries.find(std::string(key));
    if (entry == entries.end()) return std::nullopt;
    // The optional cannot be empty, since ProblemOf rejects a file with an unknown tag.
    const EntryType stored = *TypeOfTag((*entry)["type"]);
    if (stored != wanted) {
        throw TypeMismatchError("save file " + file.string() + ": key \"" + std::string(key) + "\" holds " +
                                InfoOf(stored).description + ", not " + InfoOf(wanted).description);
    }
    return (*entry)["value"];
}

json RequireValue(const fs::path& file, std::string_view key, EntryType wanted) {
    std::optional<json> value = FindValue(file, key, wanted);
    if (!value) {
        throw KeyNotFoundError("save file " + file.string() + " has no key \"" + std::string(key) + "\"");
    }
    return std::move(*value);
}

}  // namespace

SaveFileStore::SaveFileStore(fs::path folder) : file_(std::move(folder) / FileName) {}

SaveFileStore& SaveFileStore::Default() {
    static SaveFileStore store(App::Application::persistentDataPath());
    // Runs on each call, so a changed folder takes effect at the next Default(), not through a
    // reference kept from before.
    store.Rebind(App::Application::persistentDataPath());
    return store;
}

void SaveFileStore::Rebind(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    file_ = folder / FileName;
}

fs::path SaveFileStore::File() const {
    std::lock_guard lock(mutex_);
    return file_;
}

// Even this query can set a corrupt file aside or throw, because it goes through ReadEntries.
bool SaveFileStore::Exists(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return ReadEntries(file_).contains(std::string(key));
}

namespace {

void SaveEntry(const fs::path& file, std::string_view key, EntryType type, json value) {
    Detail::RequireUtf8(key, "a key", file);
    json entries = ReadEntries(file);  // refuses a corrupt file before anything is lost
    // Replaces the whole entry, type included: saving an integer under a key that held a text
    // succeeds and changes its type.
    entries[std::string(key)] = {{"type", InfoOf(type).tag}, {"value", std::move(value)}};
    WriteEntries(file, std::move(entries));
}

}  // namespace

void SaveFileStore::SaveBool(std::string_view key, bool value) {
    std::lock_guard lock(mutex_);
    SaveEntry(file_, key, EntryType::Bool, value);
}

void SaveFileStore::SaveInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    SaveEntry(file_, key, EntryType::Int, value);
}

void SaveFileStore::SaveString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    // Checked under the lock because the message reads file_, which Rebind may change.
    Detail::RequireUtf8(value, "the value of \"" + std::string(key) + "\"", file_);
    SaveEntry(file_, key, EntryType::String, std::string(value));
}

bool SaveFileStore::LoadBool(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return RequireValue(file_, key, EntryType::Bool).get<bool>();
}

bool SaveFileStore::LoadBool(std::string_view key, bool defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto value = FindValue(file_, key, EntryType::Bool);
    return value ? value->get<bool>() : defaultValue;
}

std::int32_t SaveFileStore::LoadInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The conversion cannot truncate, as FitsInt32 was applied when the file was read.
    return RequireValue(file_, key, EntryType::Int).get<std::int32_t>();
}

std::int32_t SaveFileStore::LoadInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto value = FindValue(file_, key, EntryType::Int);
    return value ? value->get<std::int32_t>() : defaultValue;
}

std::string SaveFileStore::LoadString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return RequireValue(file_, key, EntryType::String).get<std::string>();
}

std::string SaveFileStore::LoadString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto value = FindValue(file_, key, EntryType::String);
    return value ? value->get<std::string>() : std::string(defaultValue);
}

bool SaveFileStore::Delete(std::string_view key) {
    std::lock_guard lock(mutex_);
    json entries = ReadEntries(file_);
    // erase() returns the number of entries removed, so 0 means the key was absent.
    if (entries.erase(std::string(key)) == 0) return false;
    WriteEntries(file_, std::move(entries));
    return true;
}

}  // namespace Platform::Storage
