#include "Platform/CodeLoad/MetadataImage.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "Platform/Engine/GccFalsePositives.h"

namespace Platform::CodeLoad {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'G', 'R', 'M', 'D'};
constexpr std::size_t kMaxNameLength = 255;

using Digest = std::array<std::uint8_t, 32>;

Digest Sha256(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        throw std::runtime_error("SHA-256 digest failed");
    }
    return digest;
}

template <class T>
void PutLittleEndian(std::vector<std::uint8_t>& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

template <class T>
T GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(bytes[offset + i]) << (8 * i));
    return value;
}

}  // namespace

bool MetadataImage::IsValidModuleName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::vector<std::uint8_t> MetadataImage::Encode() const {
    if (!IsValidModuleName(moduleName)) throw std::invalid_argument("invalid module name: '" + moduleName + "'");
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + moduleName.size() + payload.size());
    RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wstringop-overflow")  // GCC bug 106199
    out.insert(out.end(), kMagic.begin(), kMagic.end());
    RUNTIME_GCC_FALSE_POSITIVE_END
    PutLittleEndian<std::uint16_t>(out, kFormatVersion);
    PutLittleEndian<std::uint16_t>(out, static_cast<std::uint16_t>(moduleName.size()));
    PutLittleEndian<std::uint32_t>(out, moduleVersion);
    PutLittleEndian<std::uint64_t>(out, payload.size());
    const Digest digest = Sha256(payload);
    out.insert(out.end(), digest.begin(), digest.end());
    out.insert(out.end(), moduleName.begin(), moduleName.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

LoadImageErrorCode MetadataImage::Decode(std::span<const std::uint8_t> bytes, MetadataImage& out) {
    if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        return LoadImageErrorCode::BAD_IMAGE_FORMAT;
    }
    if (GetLittleEndian<std::uint16_t>(bytes, 4) != kFormatVersion) return LoadImageErrorCode::UNSUPPORTED_IMAGE_VERSION;
    const std::size_t nameLength = GetLittleEndian<std::uint16_t>(bytes, 6);
    const std::uint32_t moduleVersion = GetLittleEndian<std::uint32_t>(bytes, 8);
    const std::uint64_t payloadLength = GetLittleEndian<std::uint64_t>(bytes, 12);
    // Compare without adding first, so a huge payload length cannot wrap around.
    const std::size_t available = bytes.size() - kHeaderSize;
    if (nameLength == 0 || nameLength > available || payloadLength != available - nameLength) {
        return LoadImageErrorCode::BAD_IMAGE_FORMAT;
    }
    const std::string name(reinterpret_cast<const char*>(bytes.data() + kHeaderSize), nameLength);
    if (!IsValidModuleName(name)) return LoadImageErrorCode::BAD_IMAGE_FORMAT;

    const auto payload = bytes.subspan(kHeaderSize + nameLength);
    const Digest digest = Sha256(payload);
    if (!std::equal(digest.begin(), digest.end(), bytes.begin() + 20)) return LoadImageErrorCode::IMAGE_CHECKSUM_MISMATCH;

    out.moduleName = name;
    out.moduleVersion = moduleVersion;
    out.payload.assign(payload.begin(), payload.end());
    return LoadImageErrorCode::OK;
}

}  // namespace Platform::CodeLoad
