// Every version-check reply is searched for a numeric "code" first. The code
// 10209 says the request's timestamp was rejected: the clock offset is then
// corrected from the reply's "Date" header, or, when that gives no usable time,
// the user is asked to fix the device's clock.

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>
#include <re2/re2.h>

#include "Platform/Engine/Log.h"
#include "Platform/Json/JsonNesting.h"
#include "Platform/Net/HttpDate.h"
#include "Platform/Net/WebRequest.h"
#include "Scripts/Base/HotfixUpdateMgr.h"
#include "Scripts/Base/Tool/AppTime.h"

using Platform::Engine::Log;
using ordered_json = nlohmann::ordered_json;

namespace {

constexpr std::int32_t MaxCodeSearchDepth = 8;
constexpr std::int64_t MaxCalibrationMs = 31'536'000'000;  // 365 days

// White space as the integer parser of the reply fields knows it.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A signed 32-bit decimal with optional blanks around it and one leading sign.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    }
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The pattern of a code in a body that is not JSON (or whose JSON holds none).
// RE2 matches in linear time, so no body can make the search run away; the
// Latin-1 mode reads the body byte by byte, whatever its encoding.
const RE2& CodePattern() {
    static const RE2 pattern = [] {
        RE2::Options options;
        options.set_case_sensitive(false);
        options.set_encoding(RE2::Options::EncodingLatin1);
        options.set_log_errors(false);
        return RE2(R"re("?code"?\s*[:=]\s*(-?\d+))re", options);
    }();
    return pattern;
}

std::int64_t CheckedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) throw std::overflow_error("millisecond arithmetic overflowed");
    return sum;
}

std::int64_t CheckedSubtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) throw std::overflow_error("millisecond arithmetic overflowed");
    return difference;
}

}  // namespace

bool HotfixUpdateMgr::TryHandleTimestampExpired(const Platform::Net::WebRequest* webRequest, std::int64_t sentTimeMs) {
    try {
        if (!webRequest || webRequest->Text().empty()) return false;
        std::int32_t code = 0;
        if (!TryExtractCode(webRequest->Text(), code) || code != SERVER_CODE_TIMESTAMP_EXPIRED) return false;

        Log::Warning("[HotfixUpdateMgr] 服务端返回时间戳过期(code=" + std::to_string(code) +
                     ")，尝试用 HTTP Date 头校准客户端时间，sentTimeMs=" + std::to_string(sentTimeMs) +
                     ", 当前累计 offset=" + std::to_string(s_serverTimeOffsetMs) + "ms");
        if (TryCalibrateByDateHeader(*webRequest, sentTimeMs)) return true;

        Log::Error("[HotfixUpdateMgr] 无法通过 HTTP Date 头校准时间，提示用户修正本地系统时间");
        _clientTimeInvalid = true;
        if (auto* window = Window()) window->ShowClientTimeInvalid();
        return true;
    } catch (const std::exception& error) {
        Log::Error(std::string("[HotfixUpdateMgr] TryHandleTimestampExpired 异常，已忽略并走常规失败流程: ") +
                   error.what());
        return false;
    }
}

bool HotfixUpdateMgr::TryExtractCode(std::optional<std::string_view> body, std::int32_t& code) {
    code = 0;
    if (!body || body->empty()) return false;

    std::string_view rest = *body;
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    if (!rest.empty() && (rest.front() == '{' || rest.front() == '[') && Platform::Json::JsonNesting::Within(rest)) {
        try {
            const ordered_json value = ordered_json::parse(rest);
            if (TryFindCodeInJson(&value, 0, code)) return true;
        } catch (const std::exception&) {
            // Not JSON after all, or an unusable code in it: the pattern decides.
        }
        code = 0;
    }

    std::string digits;
    if (RE2::PartialMatch(*body, CodePattern(), &digits)) {
        if (auto parsed = ParseInt32(digits)) {
            code = *parsed;
            return true;
        }
    }
    code = 0;
    return false;
}

bool HotfixUpdateMgr::TryFindCodeInJson(const ordered_json* token, std::int32_t depth, std::int32_t& code) {
    code = 0;
    if (!token || depth > MaxCodeSearchDepth) return false;
    if (token->is_object()) {
        for (const auto& [name, value] : token->items()) {
            if (EqualsIgnoringCase(name, "code") && TryTokenToInt(&value, code)) return true;
        }
        for (const auto& [name, value] : token->items()) {
            if (TryFindCodeInJson(&value, depth + 1, code)) return true;
        }
        code = 0;
        return false;
    }
    if (token->is_array()) {
        for (const auto& element : *token) {
            if (TryFindCodeInJson(&element, depth + 1, code)) return true;
        }
        code = 0;
        return false;
    }
    return false;
}

bool HotfixUpdateMgr::TryTokenToInt(const ordered_json* token, std::int32_t& value) {
    value = 0;
    if (!token) return false;
    if (token->is_number_integer()) {
        constexpr auto Max = std::numeric_limits<std::int32_t>::max();
        constexpr auto Min = std::numeric_limits<std::int32_t>::min();
        const bool fits = token->is_number_unsigned()
                              ? token->get<std::uint64_t>() <= static_cast<std::uint64_t>(Max)
                              : token->get<std::int64_t>() >= Min && token->get<std::int64_t>() <= Max;
        if (!fits) throw std::overflow_error("JSON integer " + token->dump() + " is beyond the 32-bit range");
        value = static_cast<std::int32_t>(token->get<std::int64_t>());
        return true;
    }
    if (token->is_string()) {
        auto parsed = ParseInt32(token->get_ref<const std::string&>());
        if (!parsed) return false;
        value = *parsed;
        return true;
    }
    return false;
}

bool HotfixUpdateMgr::TryCalibrateByDateHeader(const Platform::Net::WebRequest& webRequest, std::int64_t sentTimeMs) {
    std::optional<std::string> header;
    try {
        header = webRequest.GetResponseHeader("Date");
    } catch (const std::exception& error) {
        Log::Warning(std::string("[HotfixUpdateMgr] 读取 Date 响应头异常: ") + error.what());
        return false;
    }
    if (!header || header->empty()) {
        Log::Warning("[HotfixUpdateMgr] 响应头不包含 Date 字段，无法自动校准时间");
        return false;
    }
    const auto serverTime = Platform::Net::HttpDate::ParseUnixMilliseconds(*header);
    if (!serverTime) {
        Log::Warning("[HotfixUpdateMgr] 解析 Date 响应头失败: '" + *header + "'");
        return false;
    }

    std::int64_t serverMs = 0;
    std::int64_t delta = 0;
    try {
        serverMs = *serverTime;
        delta = CheckedSubtract(serverMs, sentTimeMs);
    } catch (const std::exception& error) {
        Log::Warning(std::string("[HotfixUpdateMgr] 计算服务器毫秒时间异常: ") + error.what());
        return false;
    }
    // |delta| > 365 days; written so that the most negative delta cannot overflow.
    if (delta > MaxCalibrationMs || delta < -MaxCalibrationMs) {
        Log::Error("[HotfixUpdateMgr] Date 头得到的偏移过大(" + std::to_string(delta) +
                   "ms)，疑似异常，拒绝采纳。serverDate='" + *header + "'");
        return false;
    }

    s_serverTimeOffsetMs = CheckedAdd(s_serverTimeOffsetMs, delta);
    AppTime::SetOffsetMs(s_serverTimeOffsetMs);
    Log::Warning("[HotfixUpdateMgr] 时间校准完成: serverDate='" + *header + "', serverMs=" + std::to_string(serverMs) +
                 ", sentTimeMs=" + std::to_string(sentTimeMs) + ", delta=" + std::to_string(delta) +
                 "ms, 累计 offset=" + std::to_string(s_serverTimeOffsetMs) + "ms");
    return true;
}
