#include "Tests/Support/GameService.h"

#include <nlohmann/json.hpp>

#include "Platform/Net/HttpDate.h"
#include "Tests/Platform/Net/NetTestSupport.h"

namespace NetTest {
namespace {

using Json = nlohmann::ordered_json;
using Platform::Engine::ManualDeviceClock;
using Platform::Engine::UtcTime;
using Platform::Net::HttpDate;
using TestSupport::GameService;
using TestSupport::GameServiceOptions;
using TestSupport::RequestVerdict;
using TestSupport::ServiceAction;

constexpr const char* kDevice = "device-001";

std::int64_t UnixMs(UtcTime time) { return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count(); }

// A version-check request built the way the client builds it.
struct SignedRequest {
    std::string url;
    std::string appId = "100001";
    std::string secret = "loopback-secret";
    std::int64_t timestampMs = 0;
    std::string deviceId = kDevice;
    std::string contentType = "application/json";
    std::optional<std::string> signOverride;
    std::optional<std::string> bodyOverride;

    TransferRequest Build() const {
        const std::string timestamp = std::to_string(timestampMs);
        Json body = Json::object();
        body["packetId"] = "2";
        body["deviceId"] = deviceId;
        body["version"] = "1.0.0";
        body["gamerId"] = 0;
        TransferRequest request;
        request.method = "POST";
        request.url = url;
        request.headers = {{"Content-Type", contentType},
                           {"Client-Sign", signOverride.value_or(GameService::SignatureFor(appId, timestamp, secret))},
                           {"Client-Timestamp", timestamp},
                           {"Client-App-Id", appId},
                           {"Client-Route-Key", std::to_string(GameService::RouteKeyFor(deviceId))}};
        request.body = bodyOverride.value_or(body.dump(2));
        return request;
    }
};

class GameServiceTest : public ::testing::Test {
protected:
    static GameServiceOptions Options() {
        GameServiceOptions options;
        options.basePath = "/api";
        options.deviceId = kDevice;
        options.reply.cdnAddress = "127.0.0.1:9/cdn";
        options.reply.whitelist = true;
        options.reply.preInfo = TestSupport::VersionCheckPreInfo{false, 1, "http://127.0.0.1:9/api"};
        options.reply.forceVersion = "1.4.0";
        return options;
    }

    SignedRequest Request() const {
        SignedRequest request;
        request.url = service_.EndpointUrl();
        request.timestampMs = UnixMs(clock_.Now());
        return request;
    }

    static Json BodyOf(const TransferResult& result) { return Json::parse(result.body); }

    ManualDeviceClock clock_{UtcTime(std::chrono::seconds(1'700'000'000))};
    GameService service_{Options()};
};

TEST_F(GameServiceTest, CorrectlySignedRequestGetsTheReply) {
    EXPECT_EQ(service_.EndpointUrl(), service_.ApiBaseUrl() + "/open/100021");
    const auto result = RunTransfer(Request().Build());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, TransferResultKind::Success) << result->body;
    EXPECT_EQ(result->body, R"({"code":0,"msg":"success","data":{"cdnAddress":"127.0.0.1:9/cdn","whitelist":true,)"
                            R"("preInfo":{"auditor":false,"env":1,"serverAddress":"http://127.0.0.1:9/api"},)"
                            R"("forceVersion":"1.4.0"}})");
    EXPECT_EQ(HttpDate::Parse(result->Header("Date").value_or("")), clock_.Now());

    const auto records = service_.Requests();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].verdict, RequestVerdict::Accepted) << records[0].detail;
    EXPECT_EQ(records[0].method, "POST");
    EXPECT_EQ(records[0].path, "/api/open/100021");
    EXPECT_EQ(records[0].Header("client-app-id"), "100001");
    EXPECT_EQ(Json::parse(records[0].body)["packetId"], "2");
}

TEST_F(GameServiceTest, FaultyRequestsAreRefusedWithTheVerdictRecorded) {
    struct Case {
        const char* name;
        std::function<void(SignedRequest&)> spoil;
        RequestVerdict verdict;
        long status;
        int code;
    };
    const Case cases[] = {
        {"bad signature", [](SignedRequest& r) { r.signOverride = "12345"; }, RequestVerdict::BadSignature, 401, 401},
        {"wrong secret", [](SignedRequest& r) { r.secret = "guess"; }, RequestVerdict::BadSignature, 401, 401},
        {"unknown app id", [](SignedRequest& r) { r.appId = "999"; }, RequestVerdict::BadAppId, 401, 401},
        {"other device's route key", [](SignedRequest& r) { r.deviceId = "device-002"; }, RequestVerdict::BadRouteKey, 401, 401},
        {"form content type", [](SignedRequest& r) { r.contentType = "text/plain"; }, RequestVerdict::BadContentType, 415, 415},
        {"packetId as number", [](SignedRequest& r) { r.bodyOverride = R"({"packetId":2,"deviceId":"device-001","version":"1","gamerId":0})"; },
         RequestVerdict::BadBody, 400, 400},
        {"gamerId as text", [](SignedRequest& r) { r.bodyOverride = R"({"packetId":"2","deviceId":"device-001","version":"1","gamerId":"0"})"; },
         RequestVerdict::BadBody, 400, 400},
        {"body not JSON", [](SignedRequest& r) { r.bodyOverride = "packetId=2"; }, RequestVerdict::BadBody, 400, 400},
        {"wrong path", [](SignedRequest& r) { r.url += "/"; }, RequestVerdict::WrongEndpoint, 404, 404},
    };
    for (const auto& testCase : cases) {
        auto request = Request();
        testCase.spoil(request);
        const auto result = RunTransfer(request.Build());
        ASSERT_TRUE(result) << testCase.name;
        EXPECT_EQ(result->status, testCase.status) << testCase.name;
        EXPECT_EQ(BodyOf(*result)["code"], testCase.code) << testCase.name;
        const auto records = service_.Requests();
        EXPECT_EQ(records.back().verdict, testCase.verdict) << testCase.name << ": " << records.back().detail;
    }
}

TEST_F(GameServiceTest, StaleTimestampGetsCode10209WithTheServiceDate) {
    service_.SetClockOffset(std::chrono::minutes(10));  // the service runs ten minutes ahead of the device
    const auto result = RunTransfer(Request().Build());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(BodyOf(*result)["code"], GameService::kTimestampExpiredCode);
    EXPECT_EQ(HttpDate::Parse(result->Header("Date").value_or("")), clock_.Now() + std::chrono::minutes(10));
    EXPECT_EQ(service_.Requests().back().verdict, RequestVerdict::StaleTimestamp);

    // A timestamp corrected by the service's date is accepted; the window holds both ways.
    auto corrected = Request();
    corrected.timestampMs += 10 * 60 * 1000 - 4 * 60 * 1000;  // four minutes behind the service
    ASSERT_TRUE(RunTransfer(corrected.Build()));
    EXPECT_EQ(service_.Requests().back().verdict, RequestVerdict::Accepted) << service_.Requests().back().detail;
    service_.SetFixedTime(clock_.Now() - std::chrono::minutes(6));
    ASSERT_TRUE(RunTransfer(Request().Build()));
    EXPECT_EQ(service_.Requests().back().verdict, RequestVerdict::StaleTimestamp);
}

TEST_F(GameServiceTest, ScriptedAnswersApplyInOrderThenTheUsualOne) {
    service_.Script(ServiceAction::Status(500, R"({"code":500})"));
    service_.Script(ServiceAction::Drop());
    service_.Script(ServiceAction::RawBody("code=10209"));
    service_.Script(ServiceAction::TimestampExpired().WithDate("garbage"));
    service_.Script(ServiceAction::TimestampExpired().WithoutDate());
    service_.Script(ServiceAction::Delay(50ms));
    EXPECT_EQ(service_.ScriptLeft(), 6u);

    std::vector<TransferResult> results;
    for (int i = 0; i < 7; ++i) {
        auto result = RunTransfer(Request().Build());
        ASSERT_TRUE(result) << i;
        results.push_back(std::move(*result));
    }
    EXPECT_EQ(results[0].kind, TransferResultKind::ProtocolError);
    EXPECT_EQ(results[0].body, R"({"code":500})");
    EXPECT_EQ(results[1].kind, TransferResultKind::ConnectionError);
    EXPECT_EQ(results[2].kind, TransferResultKind::Success);
    EXPECT_EQ(results[2].body, "code=10209");
    EXPECT_EQ(BodyOf(results[3])["code"], 10209);
    EXPECT_EQ(results[3].Header("Date"), "garbage");
    EXPECT_EQ(BodyOf(results[4])["code"], 10209);
    EXPECT_EQ(results[4].Header("Date"), std::nullopt);
    for (int usual : {5, 6}) EXPECT_EQ(BodyOf(results[usual])["code"], 0) << usual;
    EXPECT_EQ(service_.ScriptLeft(), 0u);

    const auto records = service_.Requests();
    ASSERT_EQ(records.size(), 7u);
    for (const auto& record : records) EXPECT_EQ(record.verdict, RequestVerdict::Accepted) << record.detail;
}

TEST_F(GameServiceTest, RawReplyOverridesTheMembers) {
    TestSupport::VersionCheckReply reply;
    reply.rawBody = R"({"code":0,"data":{"cdnAddress":null}})";
    service_.SetReply(reply);
    const auto result = RunTransfer(Request().Build());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, *reply.rawBody);
}

TEST(GameServiceLimits, StopsAfterItsRequestBound) {
    GameServiceOptions options;
    options.server.maxRequests = 1;
    GameService service(options);
    const auto first = RunTransfer(Get(service.EndpointUrl()));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 404);  // a GET is no version check
    const auto second = RunTransfer(Get(service.EndpointUrl()));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 503);
    const auto third = RunTransfer(Get(service.EndpointUrl()));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->kind, TransferResultKind::ConnectionError);  // no longer listening
}

TEST(GameServiceLimits, RouteKeyIsTheNonNegativeHashOfTheDevice) {
    EXPECT_EQ(GameService::RouteKeyFor("device-001"), 638456115);
    EXPECT_EQ(GameService::RouteKeyFor(""), 0);
    EXPECT_EQ(GameService::RouteKeyFor("   "), 0);
    for (const char* device : {"a", "device-001", "00000000-0000-0000-0000-000000000000", "\xC3\xA9t\xC3\xA9"})
        EXPECT_GE(GameService::RouteKeyFor(device), 0) << device;
}

}  // namespace
}  // namespace NetTest
