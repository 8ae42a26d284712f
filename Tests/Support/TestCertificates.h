#pragma once
// A throw-away certificate authority and a server certificate it signed, made
// with OpenSSL at test start, so loopback HTTPS servers can be trusted by a
// client given only caFile (HttpTransfer::SetCaBundle).

#include <filesystem>

namespace TestSupport {

struct TestCertificates {
    std::filesystem::path caFile;    // PEM: the CA certificate to trust
    std::filesystem::path certFile;  // PEM: server certificate for "localhost" and 127.0.0.1
    std::filesystem::path keyFile;   // PEM: the server certificate's private key

    // Writes ca.pem, server.pem and server.key into dir (created when missing).
    // Throws std::runtime_error when OpenSSL fails or a file cannot be written.
    static TestCertificates Create(const std::filesystem::path& dir);

    // Like Create, but keeps what dir already holds, so every client that trusts
    // dir/ca.pem keeps trusting every server started on dir: a CA (ca.pem with its
    // key ca.key) valid for at least another day is reused, and so is a server
    // certificate it signed; only what is missing, invalid or about to expire is
    // made anew. Servers starting together on one dir agree on one CA (a lock file
    // serialises them). Keys are written readable by their owner only.
    static TestCertificates LoadOrCreate(const std::filesystem::path& dir);

    // Another, unrelated CA: a client trusting only it must refuse a server
    // certificate from Create (for "untrusted certificate" tests).
    static std::filesystem::path CreateUnrelatedCa(const std::filesystem::path& dir);
};

}  // namespace TestSupport
