#include "Scripts/Base/Tool/RequestSignature.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "Platform/Packages/HexText.h"
#include "Scripts/Base/Tool/ByteHash.h"

namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

std::string Md5LowerHex(std::string_view raw) {
    // The context is released on every path, also when a step fails.
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), raw.data(), raw.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    return Platform::Packages::HexText::Encode(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::int32_t ComputeRequestSignature(std::string_view raw) { return ByteHash(Md5LowerHex(raw)); }
