#pragma once
// IOSKeychainPlugin: the game code's secure key-value store. On the platforms
// this build serves there is no keychain; the operations go to a
// KeychainFallback over the default stored settings, with the install key in
// the persistent data folder (see KeychainFallback.h for the exact results).
// Main thread, like the stored settings.

#include <optional>
#include <string>
#include <string_view>

class IOSKeychainPlugin {
public:
    IOSKeychainPlugin() = delete;

    // False for an empty key; true once the value is stored and flushed.
    static bool SaveToKeychain(std::string_view key, std::string_view value);
    // Absent for an empty key; "" for a key never stored (or whose value does not decrypt).
    static std::optional<std::string> LoadFromKeychain(std::string_view key);
    // False for an empty key; otherwise true, whether or not the key existed.
    static bool DeleteFromKeychain(std::string_view key);
    static bool KeyExists(std::string_view key);
};
