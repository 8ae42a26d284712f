/*
 * Turns downloaded or stored manifest texts into a SignedManifest, or throws at the first check
 * that fails.
 */
#include "Platform/Packages/SignedManifest.h"

#include "Platform/Packages/HexText.h"
#include "Platform/Packages/ManifestSignature.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/Sha256.h"

namespace Platform::Packages {

SignedManifest SignedManifest::Accept(std::string_view expectedPackage, std::string_view expectedVersion,
                                      std::string bytes, std::string hashText, std::string signatureText,
                                      const std::optional<std::string>& publicKey) {
    const std::string label = std::string(expectedPackage) + " " + std::string(expectedVersion);
    // 32 is the byte length of a SHA-256 digest; text that does not decode to that is treated like
    // a mismatch. The decoded value is encoded again so that the comparison is between two hex
    // texts made by code, not with the raw file text.
    const auto declaredHash = HexText::Decode(hashText, 32);
    if (!declaredHash || HexText::Encode(*declaredHash) != Sha256::Hex(bytes)) {
        throw SignatureError("manifest of " + label + " does not match its hash file");
    }
    // With no public key the signature text goes unchecked and is stored as given.
    if (publicKey && !ManifestSignature::Verify(bytes, signatureText, *publicKey)) {
        throw SignatureError("manifest signature of " + label + " is not valid for the configured public key");
    }
    // Parsing waits until the hash and signature checks have passed, so bytes that fail them never
    // reach the JSON parser.
    PackageManifest manifest = PackageManifest::Parse(bytes);
    // A valid signature does not say which manifest this is: one for another version, signed with
    // the same key, gets this far and is stopped here.
    if (manifest.Package() != expectedPackage || manifest.Version() != expectedVersion) {
        throw ManifestError("manifest of " + label + " names package \"" + manifest.Package() + "\" version \"" +
                            manifest.Version() + "\"");
    }
    return SignedManifest{std::move(manifest), std::move(bytes), std::move(hashText), std::move(signatureText)};
}

}  // namespace Platform::Packages
