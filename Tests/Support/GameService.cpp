#include "Tests/Support/GameService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "Platform/Net/HeaderSyntax.h"
#include "Platform/Net/HttpDate.h"
#include "Scripts/Base/Tool/ByteHash.h"
#include "Scripts/Base/Tool/RequestSignature.h"

namespace TestSupport {

namespace {

using Json = nlohmann::ordered_json;
using Platform::Engine::UtcTime;
using Platform::Net::EqualsIgnoreCase;

// The longest a scripted delay may hold a connection.
constexpr std::chrono::milliseconds kLongestDelay = std::chrono::seconds(30);

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsNonNegativeDecimal(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string CodeBody(int code, std::string_view message) {
    return Json{{"code", code}, {"msg", message}}.dump();
}

std::int64_t UnixMilliseconds(UtcTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// Why the body is not what a client must send; empty when it is.
std::string BodyProblem(const std::string& body, const std::optional<std::string>& deviceId) {
    const Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return "body is not a JSON object";
    const auto packetId = parsed.find("packetId");
    if (packetId == parsed.end() || !packetId->is_string() || packetId->get<std::string>() != "2")
        return "\"packetId\" must be the string \"2\"";
    const auto device = parsed.find("deviceId");
    if (device == parsed.end() || !device->is_string()) return "\"deviceId\" must be a string";
    if (deviceId && device->get<std::string>() != *deviceId) return "\"deviceId\" is not the configured device";
    const auto version = parsed.find("version");
    if (version == parsed.end() || !version->is_string()) return "\"version\" must be a string";
    const auto gamerId = parsed.find("gamerId");
    if (gamerId == parsed.end() || !gamerId->is_number_integer()) return "\"gamerId\" must be an integer";
    return {};
}

}  // namespace

// ---- Reply ----

std::string VersionCheckReply::ToJson() const {
    if (rawBody) return *rawBody;
    Json data = Json::object();
    if (cdnAddress) data["cdnAddress"] = *cdnAddress;
    if (cdnBackupAddress) data["cdnBackupAddress"] = *cdnBackupAddress;
    if (whitelist) data["whitelist"] = *whitelist;
    if (preInfo) {
        Json info = Json::object();
        if (preInfo->auditor) info["auditor"] = *preInfo->auditor;
        if (preInfo->env) info["env"] = *preInfo->env;
        if (preInfo->serverAddress) info["serverAddress"] = *preInfo->serverAddress;
        data["preInfo"] = std::move(info);
    }
    if (forceVersion) data["forceVersion"] = *forceVersion;
    Json reply = Json::object();
    reply["code"] = 0;
    reply["msg"] = "success";
    reply["data"] = std::move(data);
    return reply.dump();
}

const char* RequestVerdictName(RequestVerdict verdict) {
    switch (verdict) {
        case RequestVerdict::Accepted: return "Accepted";
        case RequestVerdict::WrongEndpoint: return "WrongEndpoint";
        case RequestVerdict::BadContentType: return "BadContentType";
        case RequestVerdict::BadAppId: return "BadAppId";
        case RequestVerdict::BadRouteKey: return "BadRouteKey";
        case RequestVerdict::BadSignature: return "BadSignature";
        case RequestVerdict::BadTimestamp: return "BadTimestamp";
        case RequestVerdict::StaleTimestamp: return "StaleTimestamp";
        case RequestVerdict::BadBody: return "BadBody";
    }
    return "Unknown";
}

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (EqualsIgnoreCase(it->first, name)) return it->second;
    }
    return std::nullopt;
}

// ---- Scripted actions ----

ServiceAction ServiceAction::Status(int status, std::string body) {
    ServiceAction action;
    action.kind = Kind::Status;
    action.status = status;
    action.body = std::move(body);
    return action;
}

ServiceAction ServiceAction::RawBody(std::string body) { return Status(200, std::move(body)); }

ServiceAction ServiceAction::Drop() {
    ServiceAction action;
    action.kind = Kind::Drop;
    return action;
}

ServiceAction ServiceAction::Delay(std::chrono::milliseconds delay) {
    ServiceAction action;
    action.delay = delay;
    return action;
}

ServiceAction ServiceAction::TimestampExpired() {
    ServiceAction action;
    action.kind = Kind::TimestampExpired;
    return action;
}

ServiceAction& ServiceAction::After(std::chrono::milliseconds wait) {
    delay = wait;
    return *this;
}

ServiceAction& ServiceAction::WithoutDate() {
    date = DateMode::Missing;
    return *this;
}

ServiceAction& ServiceAction::WithDate(std::string text) {
    date = DateMode::Text;
    dateText = std::move(text);
    return *this;
}

// ---- Service ----

GameService::GameService(GameServiceOptions options)
    : options_(std::move(options)),
      server_(options_.tls ? LoopbackHttpServer(*options_.tls, options_.server) : LoopbackHttpServer(options_.server)) {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    server_.Routes().Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
    server_.Start();
}

GameService::~GameService() { server_.Stop(); }

std::string GameService::ApiBaseUrl() const { return server_.BaseUrl() + options_.basePath; }

std::string GameService::EndpointUrl() const { return ApiBaseUrl() + std::string(kEndpoint); }

void GameService::SetReply(VersionCheckReply reply) {
    std::lock_guard lock(mutex_);
    options_.reply = std::move(reply);
}

void GameService::SetClockOffset(std::chrono::milliseconds offset) {
    std::lock_guard lock(mutex_);
    clockOffset_ = offset;
    fixedTime_.reset();
}

void GameService::SetFixedTime(std::optional<UtcTime> time) {
    std::lock_guard lock(mutex_);
    fixedTime_ = time;
}

UtcTime GameService::Now() const {
    std::lock_guard lock(mutex_);
    if (fixedTime_) return *fixedTime_;
    return Platform::Engine::DeviceClock::UtcNow() + clockOffset_;
}

void GameService::Script(ServiceAction action) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(action));
}

std::size_t GameService::ScriptLeft() const {
    std::lock_guard lock(mutex_);
    return script_.size();
}

std::vector<RecordedRequest> GameService::Requests() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::size_t GameService::RequestCount() const {
    std::lock_guard lock(mutex_);
    return records_.size();
}

std::int64_t GameService::RouteKeyFor(std::string_view deviceId) {
    if (IsBlank(deviceId)) return 0;
    return std::llabs(static_cast<std::int64_t>(ByteHash(deviceId)));
}

std::string GameService::SignatureFor(std::string_view appId, std::string_view timestamp, std::string_view secret) {
    std::string raw;
    raw.append(appId).append(timestamp).append(secret);
    return std::to_string(ComputeRequestSignature(raw));
}

RecordedRequest GameService::Check(const httplib::Request& request) const {
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    for (const auto& [name, value] : request.headers) record.headers.emplace_back(name, value);
    record.body = request.body;
    record.serviceTime = Now();
    const auto refuse = [&](RequestVerdict verdict, std::string detail) {
        record.verdict = verdict;
        record.detail = std::move(detail);
        return record;
    };
    const auto header = [&](std::string_view name) { return record.Header(name).value_or(""); };

    if (request.method != "POST" || request.path != options_.basePath + std::string(kEndpoint))
        return refuse(RequestVerdict::WrongEndpoint, request.method + " " + request.path + " is not the version check");

    const std::string contentType = header("Content-Type");
    const std::string_view mediaType = std::string_view(contentType).substr(0, contentType.find(';'));
    if (!EqualsIgnoreCase(mediaType, "application/json"))
        return refuse(RequestVerdict::BadContentType, "Content-Type is \"" + contentType + "\"");

    const std::string appId = header("Client-App-Id");
    if (appId != options_.appId) return refuse(RequestVerdict::BadAppId, "unknown app id \"" + appId + "\"");

    const std::string timestampText = header("Client-Timestamp");
    const auto timestamp = ParseDecimal(timestampText);
    if (!timestamp) return refuse(RequestVerdict::BadTimestamp, "Client-Timestamp \"" + timestampText + "\" is no number");

    if (header("Client-Sign") != SignatureFor(appId, timestampText, options_.appSecret))
        return refuse(RequestVerdict::BadSignature, "Client-Sign does not match");

    const std::string routeKey = header("Client-Route-Key");
    const bool routeKeyOk = options_.deviceId ? routeKey == std::to_string(RouteKeyFor(*options_.deviceId))
                                              : IsNonNegativeDecimal(routeKey);
    if (!routeKeyOk) return refuse(RequestVerdict::BadRouteKey, "Client-Route-Key \"" + routeKey + "\" does not match");

    const std::int64_t skew = *timestamp - UnixMilliseconds(record.serviceTime);
    if (std::llabs(skew) > options_.timestampWindow.count())
        return refuse(RequestVerdict::StaleTimestamp, "timestamp is " + std::to_string(skew) + " ms off");

    if (auto problem = BodyProblem(request.body, options_.deviceId); !problem.empty())
        return refuse(RequestVerdict::BadBody, std::move(problem));
    return refuse(RequestVerdict::Accepted, "");
}

GameService::Answer GameService::UsualAnswer(const RecordedRequest& record) const {
    switch (record.verdict) {
        case RequestVerdict::Accepted: {
            std::lock_guard lock(mutex_);
            return {200, options_.reply.ToJson()};
        }
        case RequestVerdict::WrongEndpoint: return {404, CodeBody(404, record.detail)};
        case RequestVerdict::BadContentType: return {415, CodeBody(415, record.detail)};
        case RequestVerdict::BadAppId:
        case RequestVerdict::BadRouteKey:
        case RequestVerdict::BadSignature: return {options_.refusedStatus, CodeBody(401, record.detail)};
        case RequestVerdict::StaleTimestamp:
            return {options_.staleStatus, CodeBody(kTimestampExpiredCode, "timestamp expired")};
        case RequestVerdict::BadTimestamp:
        case RequestVerdict::BadBody: return {400, CodeBody(400, record.detail)};
    }
    return {500, CodeBody(500, "unknown verdict")};
}

void GameService::Handle(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record = Check(request);
    ServiceAction action;
    {
        std::lock_guard lock(mutex_);
        if (!script_.empty()) {
            action = std::move(script_.front());
            script_.pop_front();
        }
        records_.push_back(record);
    }

    if (action.delay.count() > 0 && !server_.Pause(std::min(action.delay, kLongestDelay))) {
        LoopbackHttpServer::DropConnection(request);  // stopping: give up on this one
        return;
    }

    Answer answer;
    switch (action.kind) {
        case ServiceAction::Kind::Usual: answer = UsualAnswer(record); break;
        case ServiceAction::Kind::Status: answer = {action.status, action.body, action.contentType}; break;
        case ServiceAction::Kind::TimestampExpired:
            answer = {options_.staleStatus, CodeBody(kTimestampExpiredCode, "timestamp expired")};
            break;
        case ServiceAction::Kind::Drop: LoopbackHttpServer::DropConnection(request); return;
    }

    switch (action.date) {
        case ServiceAction::DateMode::ServiceClock: response.set_header("Date", Platform::Net::HttpDate::Format(Now())); break;
        case ServiceAction::DateMode::Text: response.set_header("Date", action.dateText); break;
        case ServiceAction::DateMode::Missing: break;
    }
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType.c_str());
}

}  // namespace TestSupport
