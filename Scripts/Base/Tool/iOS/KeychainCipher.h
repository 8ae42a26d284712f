#pragma once
// KeychainCipher: encrypts the keychain fallback's values at rest.
//
// Each value is sealed with XChaCha20-Poly1305 (libsodium) under a per-install
// key, with a fresh random nonce per value and the entry's key as associated
// data, so a value copied under another key no longer opens. The sealed text is
// base64 of nonce followed by ciphertext and tag.
//
// The install key lives in its own file (normally in the persistent data
// folder, beside but apart from the stored settings), readable only by its
// owner (mode 0600). It is made on first use: written to a private temporary
// file, synced and then linked into place, so a reader never sees half a key
// and two processes racing to create it end up sharing the one that won.
// A key file that exists but is not a key is never replaced: values sealed
// under it would be lost; the cipher reports KeychainKeyError instead.

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class KeychainKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeychainCipher {
public:
    static constexpr std::size_t KeySize = 32;

    explicit KeychainCipher(std::filesystem::path keyFile);
    ~KeychainCipher();
    KeychainCipher(const KeychainCipher&) = delete;
    KeychainCipher& operator=(const KeychainCipher&) = delete;

    // The sealed text of `value` stored under `entryKey`.
    // Throws KeychainKeyError when the install key cannot be made or read.
    std::string Seal(std::string_view entryKey, std::string_view value);

    // The value of a sealed text, or absent when it is not one sealed under
    // this install key for `entryKey` (tampered, truncated, moved, foreign).
    // Throws KeychainKeyError when the install key cannot be made or read.
    std::optional<std::string> Open(std::string_view entryKey, std::string_view sealed);

    const std::filesystem::path& KeyFile() const { return keyFile_; }

private:
    const std::array<unsigned char, KeySize>& Key();
    void LoadOrCreateKey();

    std::filesystem::path keyFile_;
    std::mutex mutex_;
    bool keyLoaded_ = false;
    std::array<unsigned char, KeySize> key_{};
};
