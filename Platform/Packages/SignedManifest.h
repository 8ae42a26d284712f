#pragma once
// A manifest together with the exact bytes it was read from and its hash and
// signature texts, accepted only after every check passed: the .hash text is the
// SHA-256 of the bytes, the signature verifies (when a public key is given), the
// JSON is a valid manifest, and it names the expected package and version.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Packages/PackageManifest.h"

namespace Platform::Packages {

struct SignedManifest {
    PackageManifest manifest;
    std::string bytes;         // the .manifest file, byte for byte
    std::string hashText;      // the .hash file
    std::string signatureText; // the .sig file (may be empty when no key is required)

    // Throws SignatureError (hash or signature wrong) or ManifestError (format,
    // names, package or version not the expected ones).
    static SignedManifest Accept(std::string_view expectedPackage, std::string_view expectedVersion,
                                 std::string bytes, std::string hashText, std::string signatureText,
                                 const std::optional<std::string>& publicKey);
};

}  // namespace Platform::Packages
