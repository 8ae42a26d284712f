#pragma once
// The version check's request signature ("Client-Sign"): the MD5 digest of the
// UTF-8 text, written as 32 lower-case hex digits, then ByteHash of those 32
// bytes. The client that signs and the service that checks both call this, so
// the two can never drift apart.

#include <cstdint>
#include <string>
#include <string_view>

// raw is the UTF-8 text to sign (app id text + timestamp text + secret).
std::int32_t ComputeRequestSignature(std::string_view raw);

// The 32 lower-case hex digits of raw's MD5 digest (the signature's middle step).
std::string Md5LowerHex(std::string_view raw);
