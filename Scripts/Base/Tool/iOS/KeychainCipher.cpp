/*
 * Seals and opens single values with libsodium under a key that is loaded from its file, or
 * created there, on first use. Seal and Open both get the key through Key(), which loads it once
 * under the mutex and keeps it in memory until the destructor wipes it. Failures of the key file
 * throw KeychainKeyError, while a text that does not open is an ordinary absent result.
 */
#include "Scripts/Base/Tool/iOS/KeychainCipher.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace {

// The key is handed to libsodium as a bare pointer, so a size mismatch has to stop the build.
static_assert(KeychainCipher::KeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
constexpr std::size_t NonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t TagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr int Base64Variant = sodium_base64_VARIANT_ORIGINAL;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// Removes a temporary file when leaving scope, whatever happened.
class TemporaryPath {
public:
    explicit TemporaryPath(std::string path) : path_(std::move(path)) {}
    // Removes just the temporary name: once link() has succeeded, the key file is a second name
    // for the same data and stays.
    ~TemporaryPath() { ::unlink(path_.c_str()); }
    TemporaryPath(const TemporaryPath&) = delete;
    TemporaryPath& operator=(const TemporaryPath&) = delete;
    const std::string& Get() const { return path_; }

private:
    std::string path_;
};

[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view what, int error = 0) {
    std::string message = "keychain key file " + file.string() + ": " + std::string(what);
    if (error != 0) message += ": " + std::generic_category().message(error);
    throw KeychainKeyError(message);
}

void WriteAll(int fd, const unsigned char* data, std::size_t size, const std::filesystem::path& file) {
    while (size > 0) {
        // write() may take fewer bytes than asked, so the loop moves on by what was written and
        // repeats a call interrupted by a signal.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(file, "cannot write", errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());  // best effort: the key file itself is already synced
}

void EnsureSodium() {
    // sodium_init() returns 1 when the library is already initialised, so only a negative result
    // is a failure.
    if (sodium_init() < 0) throw KeychainKeyError("libsodium could not be initialised");
}

}  // namespace

KeychainCipher::KeychainCipher(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) { EnsureSodium(); }

KeychainCipher::~KeychainCipher() { sodium_memzero(key_.data(), key_.size()); }

const std::array<unsigned char, KeychainCipher::KeySize>& KeychainCipher::Key() {
    std::lock_guard lock(mutex_);
    if (!keyLoaded_) {
        LoadOrCreateKey();
        // Set only after loading succeeded; when LoadOrCreateKey throws, the next call tries
        // again.
        keyLoaded_ = true;
    }
    return key_;
}

// Reads the key when the file is there; otherwise makes one and links it into
// place. link() fails when another process got there first: then its key is read.
void KeychainCipher::LoadOrCreateKey() {
    // The first pass may have to create the file, the second then reads it. A key that is already
    // there is read in the first pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // With O_NOFOLLOW a symbolic link in the key's place fails to open and is reported below,
        // not followed.
        FileDescriptor existing(::open(keyFile_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (existing) {
            struct stat info {};
            if (::fstat(existing.Get(), &info) != 0) Fail(keyFile_, "cannot inspect", errno);
            if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) != KeySize)
                Fail(keyFile_, "is not a key of " + std::to_string(KeySize) + " bytes");
            std::size_t got = 0;
            while (got < KeySize) {
                const ssize_t n = ::read(existing.Get(), key_.data() + got, KeySize - got);
                if (n < 0 && errno == EINTR) continue;
                // A result of 0 is an early end of the file, which sets no errno, so the message
                // goes without a system error.
                if (n <= 0) Fail(keyFile_, "cannot read", n < 0 ? errno : 0);
                got += static_cast<std::size_t>(n);
            }
            return;
        }
        // Only a missing file leads to a new key; after another error, such as denied access, a
        // key may well exist.
        if (errno != ENOENT) Fail(keyFile_, "cannot open", errno);

        const std::filesystem::path folder = keyFile_.parent_path().empty() ? "." : keyFile_.parent_path();
        std::error_code folderError;
        std::filesystem::create_directories(folder, folderError);
        if (folderError) Fail(keyFile_, "cannot create its folder", folderError.value());

        // The temporary file sits beside the key file because link() cannot cross file systems.
        // mkstemp writes the real name over the X characters in this string.
        std::string pattern = keyFile_.string() + ".tmp-XXXXXX";
        FileDescriptor created(::mkstemp(pattern.data()));  // mkstemp makes the file with mode 0600
        if (!created) Fail(keyFile_, "cannot create a temporary file", errno);
        TemporaryPath temporary(pattern);
        if (::fchmod(created.Get(), S_IRUSR | S_IWUSR) != 0) Fail(keyFile_, "cannot restrict access", errno);

        std::array<unsigned char, KeySize> fresh{};
        crypto_aead_xchacha20poly1305_ietf_keygen(fresh.data());
        WriteAll(created.Get(), fresh.data(), fresh.size(), keyFile_);
        sodium_memzero(fresh.data(), fresh.size());
        // Synced before the link, so that after a crash the final name does not stand for a key
        // whose bytes never reached the disk.
        if (::fsync(created.Get()) != 0) Fail(keyFile_, "cannot sync", errno);

        // link() refuses an existing name, where rename() would replace another process's key and
        // make values sealed under it unreadable.
        if (::link(temporary.Get().c_str(), keyFile_.c_str()) == 0) {
            SyncFolder(folder);
            continue;  // read back what is now in place
        }
        if (errno != EEXIST) Fail(keyFile_, "cannot put in place", errno);
    }
    Fail(keyFile_, "was not readable after it was created");
}

std::string KeychainCipher::Seal(std::string_view entryKey, std::string_view value) {
    const auto& key = Key();
    // A 5-byte value takes 24 + 5 + 16 = 45 bytes, which become 60 base64 characters; the encoder
    // asks for 61 with its terminator.
    std::vector<unsigned char> sealed(NonceSize + value.size() + TagSize);
    randombytes_buf(sealed.data(), NonceSize);
    unsigned long long cipherLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        sealed.data() + NonceSize, &cipherLength, reinterpret_cast<const unsigned char*>(value.data()), value.size(),
        reinterpret_cast<const unsigned char*>(entryKey.data()), entryKey.size(), nullptr, sealed.data(), key.data());
    sealed.resize(NonceSize + cipherLength);

    std::string text(sodium_base64_encoded_len(sealed.size(), Base64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), Base64Variant);
    text.resize(std::strlen(text.c_str()));  // drop the terminator that the encoder counts
    return text;
}

std::optional<std::string> KeychainCipher::Open(std::string_view entryKey, std::string_view sealedText) {
    const auto& key = Key();
    // Upper bound for the decoded size: 60 characters give room for 48 bytes, of which 45 are
    // used.
    std::vector<unsigned char> sealed(sealedText.size() / 4 * 3 + 3);
    std::size_t sealedLength = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), sealedText.data(), sealedText.size(), nullptr, &sealedLength,
                          nullptr, Base64Variant) != 0)
        return std::nullopt;
    // Keeps the subtraction below from wrapping around. Exactly nonce plus tag is valid and is an
    // empty value.
    if (sealedLength < NonceSize + TagSize) return std::nullopt;

    std::string value(sealedLength - NonceSize - TagSize, '\0');
    unsigned long long valueLength = 0;
    // The tag covers the ciphertext and entryKey, so a change in either makes this fail and no
    // plaintext is returned.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(value.data()), &valueLength, nullptr, sealed.data() + NonceSize,
            sealedLength - NonceSize, reinterpret_cast<const unsigned char*>(entryKey.data()), entryKey.size(),
            sealed.data(), key.data()) != 0)
        return std::nullopt;
    value.resize(valueLength);
    return value;
}
