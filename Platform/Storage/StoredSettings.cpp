/*
 * Holds all settings in memory: they are read on construction and when the folder changes, the
 * getters and setters work on values_ alone, and nothing reaches the disk until Save writes the
 * whole map. Load also decides whether Save may replace the file and records that in
 * safeToOverwrite_. The path, the values and that flag belong together and are guarded by one
 * mutex.
 */
#include "Platform/Storage/StoredSettings.h"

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

// Any other number in the file makes Parse report a problem, and the settings start empty.
constexpr int FileFormat = 1;

using Values = std::map<std::string, std::string, std::less<>>;

// The values of a settings file, or why it is not one.
struct ParsedSettings {
    Values values;
    // When this is set, values is empty; a file is accepted whole or not at all.
    std::optional<std::string> problem;
};

ParsedSettings Parse(const std::string& bytes) {
    if (!Json::JsonNesting::Within(bytes)) return {{}, Json::JsonNesting::TooDeepText()};
    const json root = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return {{}, "not valid JSON"};
    if (!root.is_object()) return {{}, "not a JSON object"};
    const auto format = root.find("format");
    if (format == root.end() || *format != FileFormat) return {{}, "unknown format"};
    const auto values = root.find("values");
    if (values == root.end() || !values->is_object()) return {{}, "no values object"};
    ParsedSettings parsed;
    for (const auto& [key, value] : values->items()) {
        // Values already collected are dropped as well, so one number among the texts rejects the
        // file.
        if (!value.is_string()) return {{}, "the value of \"" + key + "\" is not a text"};
        parsed.values.emplace(key, value.get<std::string>());
    }
    return parsed;
}

}  // namespace

StoredSettings::StoredSettings(fs::path folder) : file_(std::move(folder) / FileName) {
    // Load expects the mutex to be held, so the constructor takes it too.
    std::lock_guard lock(mutex_);
    Load();
}

StoredSettings& StoredSettings::Default() {
    static StoredSettings settings(App::Application::persistentDataPath());
    settings.Rebind(App::Application::persistentDataPath());
    return settings;
}

void StoredSettings::Rebind(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    fs::path file = folder / FileName;
    // Default() comes through here on each call; without this return it would reload the file and
    // drop changes not yet saved.
    if (file == file_) return;
    file_ = std::move(file);
    // Unsaved values of the previous folder are discarded, not carried over.
    Load();
}

// Called with the mutex held.
void StoredSettings::Load() {
    values_.clear();
    safeToOverwrite_ = true;
    std::optional<std::string> bytes;
    try {
        bytes = AtomicFile::ReadIfPresent(file_);
    } catch (const ReadError& error) {
        // The file may hold good settings that merely could not be read, so Save must not replace
        // them with the empty map.
        safeToOverwrite_ = false;
        Engine::Log::Error("[StoredSettings] " + std::string(error.what()) +
                           "; starting empty, and Save will not overwrite the file");
        return;
    }
    // A missing file is the normal first start: the map is empty and Save may create the file.
    if (!bytes) return;
    ParsedSettings parsed = Parse(*bytes);
    if (!parsed.problem) {
        values_ = std::move(parsed.values);
        return;
    }
    std::optional<fs::path> copy;
    try {
        copy = Detail::KeepCorruptCopy(file_, *bytes);
    } catch (const WriteError& error) {
        // After this, copy is still empty, so the branch that forbids overwriting is taken below.
        Engine::Log::Error("[StoredSettings] " + std::string(error.what()));
    }
    // The corrupt file itself stays where it is until a Save replaces it, which is allowed because
    // its bytes are now kept elsewhere.
    if (copy) {
        Engine::Log::Error("[StoredSettings] settings file " + file_.string() + " is corrupt (" + *parsed.problem +
                           "); its bytes are kept in " + copy->string() + ", starting empty");
    } else {
        safeToOverwrite_ = false;
        Engine::Log::Error("[StoredSettings] settings file " + file_.string() + " is corrupt (" + *parsed.problem +
                           ") and no copy could be kept; starting empty, and Save will not overwrite the file");
    }
}

fs::path StoredSettings::File() const {
    std::lock_guard lock(mutex_);
    return file_;
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    // Both checks come before the map changes, so a refused key or value leaves the old setting in
    // place.
    Detail::RequireUtf8(key, "a key", file_);
    Detail::RequireUtf8(value, "the value of \"" + std::string(key) + "\"", file_);
    values_.insert_or_assign(std::string(key), std::string(value));
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : std::string(defaultValue);
}

bool StoredSettings::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

bool StoredSettings::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    values_.erase(found);
    return true;
}

void StoredSettings::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Affects memory only, and leaves safeToOverwrite_ as it was, so a later Save can still
    // refuse.
    values_.clear();
}

void StoredSettings::Save() {
    std::lock_guard lock(mutex_);
    if (!safeToOverwrite_) {
        throw WriteError("refusing to overwrite settings file " + file_.string() +
                         ": it could not be read or copied aside; move it away first");
    }
    // Starting from an object matters when there are no settings: a default json would be written
    // as null, which Parse rejects as "no values object".
    json values = json::object();
    for (const auto& [key, value] : values_) values[key] = value;
    const json root = {{"format", FileFormat}, {"values", std::move(values)}};
    AtomicFile::Write(file_, root.dump(2) + "\n");
}

}  // namespace Platform::Storage
