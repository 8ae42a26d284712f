/*
 * Computes SHA-256 digests over an OpenSSL context that is kept ready for input. The constructor
 * starts a digest, Update feeds it, and FinishHex ends it and starts the next, so callers need no
 * reset between digests. Hex and FileHex run a local hasher through that same path.
 */
#include "Platform/Packages/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <stdexcept>

namespace Platform::Packages {

struct Sha256::Context {
    struct Free {
        void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> ctx{EVP_MD_CTX_new()};

    void Start() {
        // EVP_MD_CTX_new returns null on failure, and this is where that gets noticed.
        if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) {
            throw std::runtime_error("SHA-256 initialisation failed");
        }
    }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) { context_->Start(); }
Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Update(std::string_view bytes) {
    if (bytes.empty()) return;
    if (EVP_DigestUpdate(context_->ctx.get(), bytes.data(), bytes.size()) != 1) {
        throw std::runtime_error("SHA-256 update failed");
    }
}

std::string Sha256::FinishHex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_->ctx.get(), digest.data(), &length) != 1) {
        throw std::runtime_error("SHA-256 finalisation failed");
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    // Two digits per byte, high nibble first: 0xA7 becomes "a7", so the 32-byte digest makes 64
    // characters.
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 0x0f]);
    }
    context_->Start();
    return hex;
}

std::string Sha256::Hex(std::string_view bytes) {
    Sha256 hasher;
    hasher.Update(bytes);
    return hasher.FinishHex();
}

std::optional<std::string> Sha256::FileHex(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Sha256 hasher;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short and sets the fail bit, yet its bytes still count,
        // so gcount decides how much is hashed.
        hasher.Update(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Reaching the end of the file also stops the loop, so only the bad bit tells a read error
    // from a normal finish.
    if (in.bad()) return std::nullopt;
    return hasher.FinishHex();
}

}  // namespace Platform::Packages
