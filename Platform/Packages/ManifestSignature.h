#pragma once
// Ed25519 detached signatures over the manifest bytes (libsodium). The runtime
// only verifies; signing lives in the package tool (Build/PackageKeys.h).
// The .sig file holds the 64-byte signature as hex text; keys travel as hex too.

#include <string>
#include <string_view>

namespace Platform::Packages {

class ManifestSignature {
public:
    static constexpr std::size_t PublicKeyBytes = 32;
    static constexpr std::size_t SecretKeyBytes = 64;
    static constexpr std::size_t SignatureBytes = 64;

    // Throws SignatureError when the text is not hex of a 32-byte public key.
    static std::string PublicKeyFromHex(std::string_view hex);

    // True only when signatureHex is a well-formed signature of exactly these
    // manifest bytes by the holder of publicKey (raw 32 bytes).
    static bool Verify(std::string_view manifestBytes, std::string_view signatureHex, std::string_view publicKey);
};

}  // namespace Platform::Packages
