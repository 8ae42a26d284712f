#pragma once
// KeychainFallback: the secure key-value store behind IOSKeychainPlugin on
// platforms without a keychain. Entries live in the stored settings under
// exactly the caller's key; each value is sealed by a KeychainCipher first, so
// the settings file never holds a value in the clear.
//
// Results follow the keychain's contract: an empty key makes every operation
// answer "no" (false, or absent from Load) without touching the store; Save and
// Delete flush the settings at once after a change; Delete of a key that is not
// there changes nothing and still answers true; Load of a key never stored
// gives "". A stored value that does not open (tampered, moved to another key,
// sealed under another install key) reads as never stored, with an error line;
// Exists only asks whether an entry is held and does not open it.
//
// Where the store cannot do its job (the install key cannot be made or read,
// the settings cannot be written) the operation writes an error line and
// answers false, or "" from Load: a secret is never kept in the clear and a
// failed flush is not reported as stored.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Storage/StoredSettings.h"
#include "Scripts/Base/Tool/iOS/KeychainCipher.h"

class KeychainFallback {
public:
    // Name of the install key's file in the persistent data folder.
    static constexpr std::string_view KeyFileName = "KeychainKey.bin";

    // Both must outlive this object.
    KeychainFallback(Platform::Storage::StoredSettings& settings, KeychainCipher& cipher)
        : settings_(settings), cipher_(cipher) {}

    bool Save(std::string_view key, std::string_view value);
    std::optional<std::string> Load(std::string_view key);
    bool Delete(std::string_view key);
    bool Exists(std::string_view key) const;

private:
    bool Flush();

    Platform::Storage::StoredSettings& settings_;
    KeychainCipher& cipher_;
};
