#pragma once
// Key-value stored settings: texts by key, held in memory and written to one
// JSON file in the persistent data folder by Save (atomically, through AtomicFile).
//
// A settings file that cannot be used is never lost: when the file is not in
// this format, an error line is written, its bytes are copied beside it
// ("<file>.corrupt", "<file>.corrupt.2", ...) and the settings start empty; the
// next Save replaces the file. When even the copy cannot be made (or the file
// cannot be read at all), Save refuses with WriteError instead of overwriting
// the only copy.
//
// File shape: {"format": 1, "values": {"<key>": "<text>", ...}}
// Texts are UTF-8; SetString refuses a key or value that is not valid UTF-8 with WriteError.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace Platform::Storage {

class StoredSettings {
public:
    static constexpr std::string_view FileName = "StoredSettings.json";

    // Loads folder/FileName (missing file: empty settings).
    explicit StoredSettings(std::filesystem::path folder);

    // The process-wide settings on the application's persistent data folder.
    // When that folder changes (a new device profile), the same object reloads from
    // the new folder; changes not yet saved to the old folder are dropped.
    static StoredSettings& Default();

    std::filesystem::path File() const;

    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    // Returns whether the key existed.
    bool DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file (throws WriteError; the old file then stays whole).
    void Save();

private:
    void Load();
    void Rebind(const std::filesystem::path& folder);

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
    // False when the file on disk holds bytes that Save would destroy without a copy.
    bool safeToOverwrite_ = true;
};

}  // namespace Platform::Storage
