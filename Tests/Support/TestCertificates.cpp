/*
 * Builds P-256 keys and SHA-256-signed X.509 certificates with OpenSSL and stores them as PEM
 * files. The CA comes first on each path, because the server certificate takes its issuer name,
 * key identifier and signature from it. One path makes a fresh pair on every call and writes it
 * straight to disk; the other locks the folder, reads back what is there, checks it and replaces
 * only what fails. Errors that are checked end in Fail, which throws std::runtime_error, and the
 * unique_ptr wrappers then free the OpenSSL objects they hold.
 */
#include "Tests/Support/TestCertificates.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Platform/Storage/AtomicFile.h"

namespace TestSupport {

namespace {

struct KeyDeleter { void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); } };
struct CertDeleter { void operator()(X509* cert) const { X509_free(cert); } };
struct FileCloser { void operator()(std::FILE* file) const { std::fclose(file); } };
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertPtr = std::unique_ptr<X509, CertDeleter>;

constexpr long kValiditySeconds = 7L * 24 * 3600;
// Kept certificates last a year and are replaced when less than a day is left.
constexpr long kKeptValiditySeconds = 365L * 24 * 3600;
constexpr long kRenewalMarginSeconds = 24L * 3600;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("TestCertificates: " + what); }

KeyPtr MakeKey() {
    // P-256 keeps generation fast; every TLS stack in use accepts it.
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) Fail("key generation failed");
    return key;
}

void SetRandomSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) Fail("no random serial");
    // Clearing the top bit, e.g. 0xf3 becomes 0x73, also keeps the DER form within 16 bytes, since
    // no leading zero byte is needed.
    bytes[0] &= 0x7f;  // positive
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_bin2bn(bytes, sizeof bytes, nullptr), BN_free);
    // X509_get_serialNumber returns the certificate's own field, so the conversion writes the
    // serial in place.
    if (!serial || !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert))) Fail("serial");
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context lets "hash" read the subject's public key and "keyid:always" read the issuer's
    // key identifier. Both certificates must therefore already hold those parts when an extension
    // is added.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) Fail("extension " + std::string(value));
    const int added = X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so this one is freed here, before the result is checked, and a
    // throw cannot leak it.
    X509_EXTENSION_free(extension);
    if (!added) Fail("extension " + std::string(value));
}

// A certificate for subject key `key` named commonName; self-signed when issuer is null.
CertPtr MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa,
                        long validitySeconds = kValiditySeconds) {
    CertPtr cert(X509_new());
    if (!cert) Fail("X509_new");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    SetRandomSerial(cert.get());
    // Starting an hour in the past tolerates clocks that run slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), validitySeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // When self-signed, the issuer name is the certificate's own subject name, so the subject must
    // be filled in before this point.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));

    if (isCa) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        // The server certificate's authority key identifier is taken from this extension; without
        // it "keyid:always" would fail.
        AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers every field and extension set above.
    // X509_sign returns the signature length, or 0 on failure.
    if (X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) <= 0) Fail("signing failed");
    return cert;
}

std::unique_ptr<std::FILE, FileCloser> OpenForWrite(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) Fail("cannot write " + path.string());
    return file;
}

void WriteCertificate(const std::filesystem::path& path, X509* cert) {
    auto file = OpenForWrite(path);
    if (PEM_write_X509(file.get(), cert) != 1) Fail("cannot write " + path.string());
}

void WriteKey(const std::filesystem::path& path, EVP_PKEY* key) {
    auto file = OpenForWrite(path);
    // With no cipher given, the key is stored unencrypted and can be loaded without a passphrase.
    if (PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Fail("cannot write " + path.string());
}

struct BioDeleter { void operator()(BIO* bio) const { BIO_free(bio); } };
using BioPtr = std::unique_ptr<BIO, BioDeleter>;

std::string PemText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO and have no terminating zero, so they are copied by length
    // before the caller frees it.
    return std::string(data, static_cast<std::size_t>(size));
}

std::string CertificatePem(X509* cert) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) Fail("cannot encode a certificate");
    return PemText(bio.get());
}

std::string KeyPem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Fail("cannot encode a key");
    return PemText(bio.get());
}

// What a PEM file holds, or null when it is missing or unreadable.
CertPtr ReadCertificate(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    return CertPtr(file ? PEM_read_X509(file.get(), nullptr, nullptr, nullptr) : nullptr);
}

KeyPtr ReadKey(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    return KeyPtr(file ? PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr) : nullptr);
}

bool ValidForAnotherDay(X509* cert) {
    std::time_t soon = std::time(nullptr) + kRenewalMarginSeconds;
    std::time_t now = std::time(nullptr);
    // X509_cmp_time returns 0 for a time it cannot parse, which fails both strict comparisons. A
    // certificate with 23 hours left is refused, one with 25 hours left passes.
    return X509_cmp_time(X509_get0_notAfter(cert), &soon) > 0 && X509_cmp_time(X509_get0_notBefore(cert), &now) < 0;
}

// The certificate and key at these paths, when they belong together and `accept` takes them.
template <typename Accept>
std::optional<std::pair<CertPtr, KeyPtr>> Reusable(const std::filesystem::path& certPath,
                                                   const std::filesystem::path& keyPath, Accept accept) {
    CertPtr cert = ReadCertificate(certPath);
    KeyPtr key = ReadKey(keyPath);
    // The order matters: the null checks guard the OpenSSL calls, and accept sees only a
    // certificate that matches its key and is in date.
    if (!cert || !key || X509_check_private_key(cert.get(), key.get()) != 1 || !ValidForAnotherDay(cert.get()) ||
        !accept(cert.get()))
        return std::nullopt;
    return std::pair{std::move(cert), std::move(key)};
}

// Holds an exclusive lock on dir/.lock while alive.
class FolderLock {
public:
    // Each lock opens the file anew, so flock also excludes other threads of this process.
    // O_CLOEXEC keeps an exec'd child from inheriting the descriptor and holding the lock on.
    explicit FolderLock(const std::filesystem::path& dir)
        : fd_(::open((dir / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) Fail("cannot lock " + (dir / ".lock").string());
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

}  // namespace

TestCertificates TestCertificates::LoadOrCreate(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // Taken before the first read and held until return, so a second caller waits and then finds
    // the finished files instead of making its own CA.
    const FolderLock lock(dir);
    TestCertificates result{dir / "ca.pem", dir / "server.pem", dir / "server.key"};
    const auto caKeyFile = dir / "ca.key";

    // X509_check_ca has other non-zero results for older or incomplete CA forms; 1 means a v3
    // certificate with CA:TRUE.
    auto ca = Reusable(result.caFile, caKeyFile, [](X509* cert) { return X509_check_ca(cert) == 1; });
    const bool newCa = !ca;
    if (newCa) {
        KeyPtr key = MakeKey();
        CertPtr cert = MakeCertificate(key.get(), "Loopback Test CA", nullptr, nullptr, true, kKeptValiditySeconds);
        // The key first: a ca.pem on disk always has its key beside it.
        Platform::Storage::AtomicFile::Write(caKeyFile, KeyPem(key.get()));
        Platform::Storage::AtomicFile::Write(result.caFile, CertificatePem(cert.get()));
        ca.emplace(std::move(cert), std::move(key));
    }
    EVP_PKEY* caKey = ca->second.get();
    // After a new CA the old server certificate is not even read, since the former key signed it.
    const auto server = newCa ? std::nullopt : Reusable(result.certFile, result.keyFile, [caKey](X509* cert) {
        return X509_verify(cert, caKey) == 1;
    });
    if (!server) {
        KeyPtr key = MakeKey();
        CertPtr cert = MakeCertificate(key.get(), "localhost", ca->first.get(), caKey, false, kKeptValiditySeconds);
        // If the process stops between these writes, the new key sits beside an old certificate or
        // none. Reusable rejects both, so the next call makes a new pair.
        Platform::Storage::AtomicFile::Write(result.keyFile, KeyPem(key.get()));
        Platform::Storage::AtomicFile::Write(result.certFile, CertificatePem(cert.get()));
    }
    return result;
}

// The CA's key is never written and is gone on return. A later LoadOrCreate on the same folder
// finds no key matching ca.pem and so replaces the CA and the server pair.
TestCertificates TestCertificates::Create(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    KeyPtr caKey = MakeKey();
    CertPtr ca = MakeCertificate(caKey.get(), "Loopback Test CA", nullptr, nullptr, true);
    KeyPtr serverKey = MakeKey();
    CertPtr server = MakeCertificate(serverKey.get(), "localhost", ca.get(), caKey.get(), false);

    TestCertificates result{dir / "ca.pem", dir / "server.pem", dir / "server.key"};
    WriteCertificate(result.caFile, ca.get());
    WriteCertificate(result.certFile, server.get());
    WriteKey(result.keyFile, serverKey.get());
    return result;
}

std::filesystem::path TestCertificates::CreateUnrelatedCa(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    KeyPtr key = MakeKey();
    CertPtr ca = MakeCertificate(key.get(), "Unrelated Test CA", nullptr, nullptr, true);
    // A file name of its own lets this CA share a folder with the files from Create.
    const auto path = dir / "unrelated-ca.pem";
    WriteCertificate(path, ca.get());
    return path;
}

}  // namespace TestSupport
