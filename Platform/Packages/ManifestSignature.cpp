/*
 * Checks detached Ed25519 signatures with libsodium after decoding them from hex. An undecodable
 * key throws in PublicKeyFromHex, while a malformed or mismatched signature makes Verify return
 * false.
 */
#include "Platform/Packages/ManifestSignature.h"

#include <sodium.h>

#include <stdexcept>

#include "Platform/Packages/HexText.h"
#include "Platform/Packages/PackageError.h"

namespace Platform::Packages {

namespace {
void RequireSodium() {
    // sodium_init may be called repeatedly: it returns 1 when already initialised, and only a
    // negative result is a failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}
}  // namespace

std::string ManifestSignature::PublicKeyFromHex(std::string_view hex) {
    auto key = HexText::Decode(hex, PublicKeyBytes);
    if (!key) throw SignatureError("the manifest public key is not 64 hex digits (a 32-byte Ed25519 key)");
    return *key;
}

bool ManifestSignature::Verify(std::string_view manifestBytes, std::string_view signatureHex,
                               std::string_view publicKey) {
    RequireSodium();
    // libsodium gets the key and signature as bare pointers and reads fixed lengths, so both sizes
    // must be right before the call.
    if (publicKey.size() != PublicKeyBytes) return false;
    const auto signature = HexText::Decode(signatureHex, SignatureBytes);
    if (!signature) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature->data()),
                                       reinterpret_cast<const unsigned char*>(manifestBytes.data()),
                                       manifestBytes.size(),
                                       reinterpret_cast<const unsigned char*>(publicKey.data())) == 0;
}

}  // namespace Platform::Packages
