#pragma once
// Errors of the package format, the package tool and the package manager.
// Every refusal says what was wrong and where, so a log line is enough to act on.

#include <stdexcept>
#include <string>

namespace Platform::Packages {

class PackageError : public std::runtime_error {
public:
    explicit PackageError(const std::string& message) : std::runtime_error(message) {}
};

// A manifest, version text or file name that is malformed or unsafe to use.
class ManifestError : public PackageError {
public:
    using PackageError::PackageError;
};

// A signature that does not verify, or a key that cannot be read.
class SignatureError : public PackageError {
public:
    using PackageError::PackageError;
};

}  // namespace Platform::Packages
