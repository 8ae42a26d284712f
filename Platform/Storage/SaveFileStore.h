#pragma once
// The typed save file: flags, signed 32-bit integers and texts by key, in one
// JSON file in the application's persistent data folder.
//
// Every operation reads the file, so two stores on the same folder (or a store
// made after a restart) see the same entries; every save or delete rewrites the
// file at once through AtomicFile. A file that is not in the store's format
// (or nests too deeply) is copied aside to "<file>.corrupt" (".corrupt.2", ...),
// logged as an error naming the copy, and removed: the store starts empty. Only
// when no copy can be kept do reads and writes refuse with CorruptFileError, so
// nothing is silently lost.
//
// File shape: {"format": 1, "entries": {"<key>": {"type": "bool"|"int"|"string", "value": ...}}}
// Texts are UTF-8; a text (or key) that is not valid UTF-8 is refused with WriteError.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Platform::Storage {

class SaveFileStore {
public:
    static constexpr std::string_view FileName = "SaveFile.json";

    // A store whose file is folder/FileName. Nothing is read or created until used.
    explicit SaveFileStore(std::filesystem::path folder);

    // The process-wide store on the application's persistent data folder
    // (Platform::App::Application::persistentDataPath()). When that folder changes
    // (a new device profile), the same object follows it.
    static SaveFileStore& Default();

    std::filesystem::path File() const;

    bool Exists(std::string_view key) const;

    void SaveBool(std::string_view key, bool value);
    void SaveInt(std::string_view key, std::int32_t value);
    void SaveString(std::string_view key, std::string_view value);

    // Without a default a missing key throws KeyNotFoundError. An entry of another
    // type throws TypeMismatchError, also when a default is given.
    bool LoadBool(std::string_view key) const;
    bool LoadBool(std::string_view key, bool defaultValue) const;
    std::int32_t LoadInt(std::string_view key) const;
    std::int32_t LoadInt(std::string_view key, std::int32_t defaultValue) const;
    std::string LoadString(std::string_view key) const;
    std::string LoadString(std::string_view key, std::string_view defaultValue) const;

    // Removes the entry; returns whether it existed (the file is rewritten only then).
    bool Delete(std::string_view key);

private:
    void Rebind(const std::filesystem::path& folder);

    mutable std::mutex mutex_;
    std::filesystem::path file_;
};

}  // namespace Platform::Storage
