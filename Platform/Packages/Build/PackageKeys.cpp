/*
 * Creates, stores and reads the publisher's key pair and signs with it. Keys are raw bytes in
 * memory and hex text on disk, so SignHex takes the raw string that ReadSecretKey returns, not the
 * file's text. Both key files go through one helper that creates a file or throws, and the secret
 * file is written first and removed again if the public one fails.
 */
#include "Platform/Packages/Build/PackageKeys.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "Platform/Packages/HexText.h"
#include "Platform/Packages/ManifestSignature.h"
#include "Platform/Packages/PackageError.h"
#include "Platform/Packages/PackageFolder.h"

namespace Platform::Packages::Build {

namespace fs = std::filesystem;

namespace {

// Called before libsodium is used for keys or signatures. sodium_init returns 1 when the library
// is ready already, so repeated calls pass and only a negative result throws.
void RequireSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Creates file with exactly these bytes and mode; never replaces an existing one.
void CreateNewFile(const fs::path& file, std::string_view bytes, mode_t mode) {
    // O_EXCL makes the existence test and the creation one step, so a file that appears just
    // before this call is still refused.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST) throw PackageError("refusing to overwrite the existing key file " + file.string());
        throw PackageError("cannot create " + file.string() + ": " + std::strerror(error));
    }
    // open reduces mode by the process umask; fchmod sets it exactly. With umask 077, a 0644 file
    // would otherwise come out as 0600.
    bool ok = ::fchmod(fd, mode) == 0;
    while (ok && !bytes.empty()) {
        // write may take only part of the bytes, so the loop drops what was taken and goes on. An
        // interrupted call is repeated; a result of 0 ends the loop as a failure.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        ok = written > 0;
        if (ok) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    ok = ok && ::fsync(fd) == 0;
    // Taken before close and remove, which may change errno.
    const int error = errno;
    ok = (::close(fd) == 0) && ok;
    // The file was created by this call, so removing it cannot lose an older key.
    if (!ok) {
        std::error_code ec;
        fs::remove(file, ec);
        throw PackageError("cannot write " + file.string() + ": " + std::strerror(error));
    }
}

std::string ReadKeyText(const fs::path& file) {
    auto text = PackageFolder::ReadSmallFile(file, 1024);
    if (!text) throw SignatureError("cannot read the key file " + file.string());
    return *text;
}

}  // namespace

std::string PackageKeyPair::PublicKeyHex() const { return HexText::Encode(publicKey); }

PackageKeyPair PackageKeys::Generate() {
    RequireSodium();
    PackageKeyPair keys;
    keys.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    keys.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                        reinterpret_cast<unsigned char*>(keys.secretKey.data()));
    return keys;
}

void PackageKeys::WriteKeyFiles(const PackageKeyPair& keys, const fs::path& secretKeyFile,
                                const fs::path& publicKeyFile) {
    std::error_code ec;
    // Tested before the secret file is created, so an existing public key stops the call with
    // nothing written.
    if (fs::exists(publicKeyFile, ec)) {
        throw PackageError("refusing to overwrite the existing key file " + publicKeyFile.string());
    }
    std::string secretHex = HexText::Encode(keys.secretKey) + "\n";
    CreateNewFile(secretKeyFile, secretHex, 0600);
    sodium_memzero(secretHex.data(), secretHex.size());
    try {
        CreateNewFile(publicKeyFile, keys.PublicKeyHex() + "\n", 0644);
    } catch (...) {
        // The error_code form keeps a failed removal from replacing the exception being passed on.
        fs::remove(secretKeyFile, ec);
        throw;
    }
}

std::string PackageKeys::ReadSecretKey(const fs::path& secretKeyFile) {
    auto key = HexText::Decode(ReadKeyText(secretKeyFile), ManifestSignature::SecretKeyBytes);
    if (!key) throw SignatureError(secretKeyFile.string() + " is not a secret key file (128 hex digits)");
    return *key;
}

std::string PackageKeys::ReadPublicKeyHex(const fs::path& publicKeyFile) {
    const std::string text = ReadKeyText(publicKeyFile);
    auto key = HexText::Decode(text, ManifestSignature::PublicKeyBytes);
    if (!key) throw SignatureError(publicKeyFile.string() + " is not a public key file (64 hex digits)");
    return HexText::Encode(*key);
}

std::string PackageKeys::SignHex(std::string_view message, std::string_view secretKey) {
    RequireSodium();
    // crypto_sign_detached is given no key length and reads 64 bytes, so a shorter key would be
    // read past its end.
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) throw SignatureError("the secret key has the wrong size");
    std::string signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(message), message.size(),
                         Bytes(secretKey));
    return HexText::Encode(signature);
}

}  // namespace Platform::Packages::Build
