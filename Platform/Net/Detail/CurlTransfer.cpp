#include "Platform/Net/Detail/CurlTransfer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <string_view>

#include "Platform/Net/HeaderSyntax.h"

namespace Platform::Net::Detail {

namespace {

// ---- Small text helpers ----

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// ---- Error mapping ----

TransferResultKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return TransferResultKind::Success;
        // The response arrived but could not be taken in.
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_ABORTED_BY_CALLBACK:
            return TransferResultKind::DataProcessingError;
        // The server answered, but not acceptably under the protocol.
        case CURLE_HTTP_RETURNED_ERROR:
        case CURLE_TOO_MANY_REDIRECTS:
            return TransferResultKind::ProtocolError;
        // Everything else means no usable answer reached us: resolution,
        // connection, TLS, time-outs, resets, empty or truncated replies.
        default:
            return TransferResultKind::ConnectionError;
    }
}

// Transfers refused because the peer's certificate did not verify; a program
// can tell its user where trusted CA certificates come from.
constinit std::atomic<std::size_t> unverifiedPeers{0};

bool IsUnverifiedPeer(CURLcode code) {
    return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_ISSUER_ERROR;
}

std::string DescribeCurlError(CURLcode code, const char* detail) {
    std::string text = curl_easy_strerror(code);
    if (detail && *detail) {
        std::string_view extra = Trim(detail);
        if (!extra.empty() && extra != text) text.append(": ").append(extra);
    }
    // libcurl's own words name the mechanism, not what happened to the user's request.
    if (IsUnverifiedPeer(code))
        return "the server's certificate could not be verified with the trusted CA certificates (" + text + ")";
    if (code == CURLE_SSL_CACERT_BADFILE) return "the CA certificate bundle could not be read (" + text + ")";
    return text;
}

bool HeaderGiven(const TransferRequest& request, std::string_view name) {
    return std::any_of(request.headers.begin(), request.headers.end(),
                       [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
}

std::int64_t ExpectedLength(CURL* easy) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) return -1;
    return length;
}

// How long to hold back `length` more bytes to keep the average receive rate
// within the limit; a small burst is allowed at the start.
std::optional<std::chrono::steady_clock::duration> ThrottleWait(CurlTransfer& transfer, size_t length) {
    const auto& limit = transfer.request.maxBytesPerSecond;
    if (!limit || *limit <= 0) return std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    if (!transfer.throttleStart) transfer.throttleStart = now;
    const double rate = static_cast<double>(*limit);
    const double burst = std::min(rate, 16.0 * 1024);
    const double elapsed = std::chrono::duration<double>(now - *transfer.throttleStart).count();
    const double wanted = static_cast<double>(transfer.received) + static_cast<double>(length);
    if (wanted <= burst + rate * elapsed) return std::nullopt;
    const double wait = (wanted - burst) / rate - elapsed;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wait));
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<CurlTransfer*>(user);
    const size_t length = size * count;
    if (length == 0) return 0;
    if (const auto wait = ThrottleWait(transfer, length)) {
        // curl keeps the chunk and hands it over again once the network thread resumes us.
        transfer.pausedUntil = std::chrono::steady_clock::now() + *wait;
        return CURL_WRITEFUNC_PAUSE;
    }
    transfer.received += static_cast<std::int64_t>(length);
    if (transfer.request.maxBodyBytes && transfer.received > *transfer.request.maxBodyBytes) {
        transfer.abortReason = "Response body exceeds the limit of " + std::to_string(*transfer.request.maxBodyBytes) + " bytes";
        return 0;
    }
    const std::string_view chunk(data, length);
    std::lock_guard lock(transfer.callbacks->mutex);
    if (transfer.callbacks->cancelled) {
        transfer.abortReason = "Transfer cancelled";
        return 0;
    }
    try {
        if (transfer.callbacks->onData) {
            if (!transfer.callbacks->onData(chunk)) {
                transfer.abortReason = "Download aborted by the data handler";
                return 0;
            }
        } else if (!transfer.streams) {
            transfer.result.body.append(chunk);
        }
        if (transfer.callbacks->onProgress) transfer.callbacks->onProgress(transfer.received, ExpectedLength(transfer.easy.get()));
    } catch (const std::exception& error) {
        transfer.abortReason = std::string("Data handler failed: ") + error.what();
        return 0;
    } catch (...) {
        transfer.abortReason = "Data handler failed";
        return 0;
    }
    return length;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<CurlTransfer*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new response begins (after a redirect or an interim 1xx): only the last one counts.
        transfer.statusLine = std::string(line);
        transfer.result.headers.clear();
    } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !transfer.result.headers.empty()) {
        auto& value = transfer.result.headers.back().second;  // obsolete line folding
        value.append(" ").append(Trim(line));
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer.result.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                             std::string(Trim(line.substr(colon + 1))));
    }
    return length;
}

bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

}  // namespace

// Returns an error text when the request cannot be sent at all.
std::optional<std::string> CheckRequest(const TransferRequest& request) {
    const auto schemeEnd = request.url.find("://");
    if (schemeEnd == std::string::npos) return "Invalid URL \"" + request.url + "\": only http and https URLs are accepted";
    const std::string_view scheme(request.url.data(), schemeEnd);
    if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https"))
        return "Unsupported URL scheme \"" + std::string(scheme) + "\": only http and https URLs are accepted";
    if (!IsHttpToken(request.method)) return "Invalid request method \"" + request.method + "\"";
    for (const auto& [name, value] : request.headers) {
        if (!IsHttpToken(name)) return "Invalid request header name \"" + name + "\"";
        if (!IsSafeHeaderValue(value)) return "Invalid value for request header \"" + name + "\"";
    }
    return std::nullopt;
}

bool Configure(CurlTransfer& transfer) {
    CURL* easy = transfer.easy.get();
    const TransferRequest& request = transfer.request;
    bool ok = true;
    const auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };

    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may never leave TLS: what an https address promises must not
    // be answered in the clear.
    set(CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(request.url) ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 8L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (transfer.caBundle) set(CURLOPT_CAINFO, transfer.caBundle->c_str());
    // With a CA folder as well as the CA file, libcurl builds the certificate
    // store again for every connection; with the file alone it builds it once per
    // multi handle and keeps it for all later connections.
    if (transfer.dropCaFolder) set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    if (transfer.share) set(CURLOPT_SHARE, transfer.share);
    set(CURLOPT_TCP_NODELAY, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    if (request.timeout.count() > 0) set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    if (request.maxBodyBytes) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*request.maxBodyBytes));
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));

    const bool hasBody = !request.body.empty();
    if (request.method == "GET" && !hasBody) {
        set(CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        set(CURLOPT_NOBODY, 1L);
    } else {
        if (request.method == "POST") set(CURLOPT_POST, 1L);
        else set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (hasBody || request.method == "POST") {
            set(CURLOPT_POSTFIELDS, request.body.data());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
    }

    curl_slist* list = nullptr;
    const auto append = [&](const std::string& line) {
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) ok = false;
        else list = grown;
    };
    for (const auto& [name, value] : request.headers) append(value.empty() ? name + ";" : name + ": " + value);
    // A raw upload carries no implied form type, and never waits for "100 Continue".
    if (!HeaderGiven(request, "Content-Type")) append("Content-Type:");
    if (!HeaderGiven(request, "Expect")) append("Expect:");
    transfer.headerList.reset(list);
    set(CURLOPT_HTTPHEADER, list);
    return ok;
}

TransferResult ResultOf(CurlTransfer& transfer, CURLcode code) {
    TransferResult result = std::move(transfer.result);
    long status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    if (code == CURLE_OK) {
        if (status >= 400) {
            result.kind = TransferResultKind::ProtocolError;
            result.error = transfer.statusLine.empty() ? "HTTP status " + std::to_string(status) : transfer.statusLine;
        } else {
            result.kind = TransferResultKind::Success;
            result.error.clear();
        }
    } else if (transfer.abortReason) {
        result.kind = TransferResultKind::DataProcessingError;
        result.error = *transfer.abortReason;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL && IsHttps(transfer.request.url) && status >= 300 && status < 400) {
        result.kind = TransferResultKind::ProtocolError;
        result.error = "Refused a redirect from https to a plain http address";
    } else {
        result.kind = KindOf(code);
        result.error = DescribeCurlError(code, transfer.errorBuffer);
        if (IsUnverifiedPeer(code)) unverifiedPeers.fetch_add(1);
    }
    return result;
}

std::size_t UnverifiedPeerTransfers() { return unverifiedPeers.load(); }

}  // namespace Platform::Net::Detail
