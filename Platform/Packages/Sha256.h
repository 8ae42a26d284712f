#pragma once
// Incremental SHA-256 (OpenSSL), as lower-case hex. Bundles are hashed while
// they stream in, so the digest is ready the moment the last byte arrives.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Packages {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(std::string_view bytes);
    // Ends this digest; the hasher starts over afterwards.
    std::string FinishHex();

    static std::string Hex(std::string_view bytes);
    // Hash of a whole file read in pieces; absent when it cannot be read.
    static std::optional<std::string> FileHex(const std::filesystem::path& file);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace Platform::Packages
