#pragma once
// The publisher's Ed25519 key pair for signing manifests (libsodium). Key files
// hold hex text and a trailing newline; the secret key file is created with
// mode 0600 and never overwritten.

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Packages::Build {

struct PackageKeyPair {
    std::string publicKey;  // 32 raw bytes
    std::string secretKey;  // 64 raw bytes (libsodium's seed + public key form)

    std::string PublicKeyHex() const;
};

class PackageKeys {
public:
    static PackageKeyPair Generate();

    // Writes both files; refuses (PackageError) when either exists already, so a
    // key in use is never lost. Nothing is left behind on failure.
    static void WriteKeyFiles(const PackageKeyPair& keys, const std::filesystem::path& secretKeyFile,
                              const std::filesystem::path& publicKeyFile);

    // Throw SignatureError naming the file when it is missing or not a key.
    static std::string ReadSecretKey(const std::filesystem::path& secretKeyFile);
    static std::string ReadPublicKeyHex(const std::filesystem::path& publicKeyFile);

    // Detached signature of message, as hex text.
    static std::string SignHex(std::string_view message, std::string_view secretKey);
};

}  // namespace Platform::Packages::Build
