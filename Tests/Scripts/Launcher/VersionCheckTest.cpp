// The version check against the stand-in game service on loopback: attempts
// and failover, what a good reply sets, expired timestamps and clock
// correction, and the ways one attempt fails.

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Engine/DeviceClock.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/NextFrame.h"
#include "Platform/Net/HttpDate.h"
#include "Platform/Storage/SaveFileStore.h"
#include "Scripts/Base/Tool/AppTime.h"
#include "Scripts/Base/Tool/BaseTxtTools.h"
#include "Tests/Scripts/Launcher/LauncherHarness.h"
#include "Tests/Support/GameService.h"

using namespace Platform::Engine;
using namespace std::chrono_literals;
using Platform::Net::HttpDate;
using Platform::Storage::SaveFileStore;
using TestSupport::GameService;
using TestSupport::GameServiceOptions;
using TestSupport::RequestVerdict;
using TestSupport::ServiceAction;
using TestSupport::VersionCheckPreInfo;
using TestSupport::VersionCheckReply;
using Access = HotfixUpdateMgrTestAccess;

namespace {

GameServiceOptions ServiceOptions(VersionCheckReply reply = {}) {
    GameServiceOptions options;
    options.basePath = "/api";
    options.appId = LauncherTest::kAppId;
    options.appSecret = LauncherTest::kSecret;
    options.deviceId = LauncherTest::kDeviceId;
    options.reply = std::move(reply);
    options.server.keepAlive = false;  // a dropped answer must never be retried by the client
    options.server.maxRequests = 20;
    options.server.lifetime = 60s;
    return options;
}

VersionCheckReply GoodReply() {
    VersionCheckReply reply;
    reply.cdnAddress = "cdn.example.com/res";
    reply.cdnBackupAddress = "cdn-b.example.com/res";
    reply.whitelist = true;
    reply.preInfo = VersionCheckPreInfo{false, 1, "http://pre.example/api"};
    reply.forceVersion = "1.0.9";
    return reply;
}

// A whole second, so Date headers (whole seconds) give exact offsets.
UtcTime FixedNow() { return UtcTime(std::chrono::seconds(1'714'564'800)); }  // 2024-05-01 12:00:00 UTC

std::int64_t UnixMs(UtcTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

class VersionCheckTest : public LauncherTest {
protected:
    std::vector<std::pair<float, std::string>> ProgressShown() const {
        std::vector<std::pair<float, std::string>> shown;
        for (const auto& step : progress) shown.emplace_back(step.value, step.upText);
        return shown;
    }

    static std::vector<std::string> Paths(const GameService& service) {
        std::vector<std::string> paths;
        for (const auto& request : service.Requests()) paths.push_back(request.path);
        return paths;
    }

    static std::string Check() { return Term("Common/Hotfix/VersionCheck"); }
};

void ExpectProgress(const std::vector<std::pair<float, std::string>>& shown,
                    const std::vector<std::pair<float, std::string>>& expected) {
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_FLOAT_EQ(shown[i].first, expected[i].first) << "step " << i;
        EXPECT_EQ(shown[i].second, expected[i].second) << "step " << i;
    }
}

TEST_F(VersionCheckTest, GoodReplyIsAppliedFromASignedRequest) {
    GameService service(ServiceOptions(GoodReply()));
    Configure(service.ApiBaseUrl(), std::nullopt);
    SaveFileStore::Default().SaveInt("playerId", 77);

    LogCapture log;
    RunVersionCheck();

    auto& manager = Manager();
    EXPECT_EQ(Access::CdnAddress(manager), "https://cdn.example.com/res");
    EXPECT_EQ(Access::CdnBackupAddress(manager), "https://cdn-b.example.com/res");
    EXPECT_TRUE(Access::IsWhiteList(manager));
    EXPECT_FALSE(Access::IsAuditor(manager));
    // The assigned environment reaches the configuration store's dynamic set.
    EXPECT_EQ(BaseTxtTools::GetAppUrl(false), std::optional<std::string>("http://pre.example/api"));
    EXPECT_EQ(BaseTxtTools::GetAppId(false), 200002);
    ExpectProgress(ProgressShown(), {{0.1f, Check()}, {0.3f, Check()}});
    EXPECT_FALSE(widgets.DialogShown());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[HotfixUpdateMgr] 版本校验成功，使用域名: " + service.ApiBaseUrl()));

    auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.verdict, RequestVerdict::Accepted) << request.detail;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/open/100021");
    EXPECT_EQ(request.body,
              "{\n  \"packetId\": \"2\",\n  \"deviceId\": \"device-42\",\n  \"version\": \"1.0.9\",\n  \"gamerId\": 77\n}");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Client-App-Id"), kAppId);
    EXPECT_EQ(request.Header("Client-Route-Key"), std::to_string(GameService::RouteKeyFor(kDeviceId)));

    // The app secret is only ever an input of the signature.
    for (const auto& line : log.AllLines()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    for (const auto& [name, value] : request.headers) EXPECT_EQ(value.find(kSecret), std::string::npos) << name;
    EXPECT_EQ(request.body.find(kSecret), std::string::npos);
}

TEST_F(VersionCheckTest, AttemptsGoMainMainBackupBackupThenTheRetryDialog) {
    GameService main(ServiceOptions(GoodReply()));
    GameService backup(ServiceOptions(GoodReply()));
    for (int i = 0; i < 2; ++i) {
        main.Script(ServiceAction::Status(500, R"({"code":500,"msg":"down"})"));
        backup.Script(ServiceAction::Drop());
    }
    Configure(main.ApiBaseUrl(), backup.ApiBaseUrl());

    LogCapture log;
    RunVersionCheck();

    EXPECT_EQ(main.RequestCount(), 2u);
    EXPECT_EQ(backup.RequestCount(), 2u);
    ExpectProgress(ProgressShown(), {{0.1f, Check()},
                                     {0.12f, "Retrying... (1/4)"},
                                     {0.14f, "Retrying... (2/4)"},
                                     {0.16f, "Retrying... (3/4)"}});
    EXPECT_TRUE(widgets.DialogShown());
    EXPECT_EQ(widgets.titleText->text(), Term("1425"));
    EXPECT_EQ(widgets.ShownButtons(), std::vector<std::string>{"Retry"});

    const auto infos = log.Lines(LogLevel::Info);
    const std::string attempts[] = {
        "[HotfixUpdateMgr] 版本校验尝试 1/4，使用域名: " + main.ApiBaseUrl(),
        "[HotfixUpdateMgr] 版本校验尝试 2/4，使用域名: " + main.ApiBaseUrl(),
        "[HotfixUpdateMgr] 版本校验尝试 3/4，使用域名: " + backup.ApiBaseUrl(),
        "[HotfixUpdateMgr] 版本校验尝试 4/4，使用域名: " + backup.ApiBaseUrl(),
    };
    for (const auto& line : attempts) EXPECT_EQ(std::count(infos.begin(), infos.end(), line), 1) << line;
    const auto warnings = log.Lines(LogLevel::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "[HotfixUpdateMgr] 主域名连续失败2次，切换到备用域名: " + backup.ApiBaseUrl()),
              1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[HotfixUpdateMgr] 版本校验失败，已尝试4次"));
}

TEST_F(VersionCheckTest, WithoutABackupTwoAttemptsOnTheMainAddress) {
    GameService main(ServiceOptions(GoodReply()));
    main.Script(ServiceAction::Drop());
    main.Script(ServiceAction::Status(503, "busy"));
    Configure(main.ApiBaseUrl(), std::nullopt);

    LogCapture log;
    RunVersionCheck();

    EXPECT_EQ(main.RequestCount(), 2u);
    ExpectProgress(ProgressShown(), {{0.1f, Check()}, {0.12f, "Retrying... (1/2)"}});
    EXPECT_EQ(widgets.titleText->text(), Term("1425"));
    EXPECT_FALSE(log.Contains("切换到备用域名"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[HotfixUpdateMgr] 版本校验失败，已尝试2次"));
}

TEST_F(VersionCheckTest, BackupAnswersAfterTheMainAddressFailedTwice) {
    GameService main(ServiceOptions(GoodReply()));
    GameService backup(ServiceOptions(GoodReply()));
    main.Script(ServiceAction::Drop());
    main.Script(ServiceAction::Drop());
    Configure(main.ApiBaseUrl(), backup.ApiBaseUrl());

    LogCapture log;
    RunVersionCheck();

    EXPECT_EQ(backup.RequestCount(), 1u);
    EXPECT_TRUE(Access::IsUsingBackUpUrl(Manager()));
    EXPECT_FLOAT_EQ(progress.back().value, 0.3f);
    EXPECT_FALSE(widgets.DialogShown());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[HotfixUpdateMgr] 版本校验成功，使用域名: " + backup.ApiBaseUrl()));
}

TEST_F(VersionCheckTest, ExpiredTimestampWithAUsableDateCorrectsTheNextAttempt) {
    ManualDeviceClock clock(FixedNow());
    GameService main(ServiceOptions(GoodReply()));
    GameService backup(ServiceOptions(GoodReply()));
    main.SetClockOffset(10min);  // the device runs ten minutes behind the service
    Configure(main.ApiBaseUrl(), backup.ApiBaseUrl());

    LogCapture log;
    RunVersionCheck();

    EXPECT_EQ(Access::ServerTimeOffsetMs(), 600'000);
    EXPECT_EQ(AppTime::OffsetMs(), 600'000);
    EXPECT_TRUE(AppTime::WasCalibrated());
    auto requests = main.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].verdict, RequestVerdict::StaleTimestamp);
    EXPECT_EQ(requests[1].verdict, RequestVerdict::Accepted) << requests[1].detail;
    EXPECT_EQ(requests[1].Header("Client-Timestamp"), std::to_string(UnixMs(FixedNow()) + 600'000));
    EXPECT_EQ(backup.RequestCount(), 0u);
    ExpectProgress(ProgressShown(), {{0.1f, Check()}, {0.12f, "Retrying... (1/4)"}, {0.3f, Check()}});
    EXPECT_FALSE(widgets.DialogShown());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[HotfixUpdateMgr] 服务端返回时间戳过期(code=10209)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, ", delta=600000ms, 累计 offset=600000ms"));
}

TEST_F(VersionCheckTest, DateFarOffOpensTheSystemTimeDialogAndStopsAttempts) {
    ManualDeviceClock clock(FixedNow());
    auto options = ServiceOptions(GoodReply());
    options.staleStatus = 403;  // an error status: the code is looked at first all the same
    GameService main(options);
    GameService backup(ServiceOptions(GoodReply()));
    main.SetFixedTime(FixedNow() + std::chrono::hours(24 * 400));
    Configure(main.ApiBaseUrl(), backup.ApiBaseUrl());
    Access::ServerTimeOffsetMs() = 1'234;  // gained earlier in the process

    LogCapture log;
    RunVersionCheck();

    EXPECT_EQ(main.RequestCount(), 1u);
    EXPECT_EQ(backup.RequestCount(), 0u);
    EXPECT_TRUE(Access::ClientTimeInvalid(Manager()));
    EXPECT_EQ(Access::ServerTimeOffsetMs(), 1'234);
    EXPECT_EQ(widgets.titleText->text(), "System Time Error");
    EXPECT_EQ(widgets.ShownButtons(), std::vector<std::string>{"Retry"});
    ExpectProgress(ProgressShown(), {{0.1f, Check()}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[HotfixUpdateMgr] Date 头得到的偏移过大("));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[HotfixUpdateMgr] 无法通过 HTTP Date 头校准时间，提示用户修正本地系统时间"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[HotfixUpdateMgr] 客户端时间异常且无法自动校准，等待用户修正系统时间后重试"));
    EXPECT_FALSE(log.Contains("版本校验失败"));

    // Once the clocks agree again the next check clears the flag and keeps the offset.
    main.SetFixedTime(FixedNow() + std::chrono::milliseconds(1'234));
    RunVersionCheck();
    EXPECT_FALSE(Access::ClientTimeInvalid(Manager()));
    EXPECT_EQ(Access::ServerTimeOffsetMs(), 1'234);
    EXPECT_FLOAT_EQ(progress.back().value, 0.3f);
}

Routine WaitForever() {
    while (true) co_await NextFrame{};
}

TEST_F(VersionCheckTest, ForcedNewerVersionOpensTheUpgradeDialogAndStillSucceeds) {
    auto reply = GoodReply();
    reply.forceVersion = "1.0.10";
    GameService service(ServiceOptions(reply));
    Configure(service.ApiBaseUrl(), std::nullopt);
    auto driver = window->StartRoutine(WaitForever());

    LogCapture log;
    RunVersionCheck();

    EXPECT_EQ(widgets.titleText->text(), Term("1429"));
    EXPECT_EQ(widgets.desText->text(), Term("1430"));
    EXPECT_EQ(widgets.ShownButtons(), std::vector<std::string>{"Update"});
    EXPECT_TRUE(driver.IsDone());  // the window's routines stopped; the manager's check went on
    EXPECT_FLOAT_EQ(progress.back().value, 0.3f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[HotfixUpdateMgr] 版本校验成功"));
}

TEST_F(VersionCheckTest, EachFailingAttemptReportsFalseOnce) {
    struct Case {
        const char* name;
        ServiceAction action;
        const char* logged;
    };
    const Case cases[] = {
        {"status 500 with a JSON body", ServiceAction::Status(500, R"({"code":500,"msg":"boom"})"),
         "ResponseCode: 500, Body: {\"code\":500,\"msg\":\"boom\"}"},
        {"dropped connection", ServiceAction::Drop(), "POST请求失败("},
        {"empty body", ServiceAction::RawBody(""), "解析响应数据失败："},
        {"not JSON", ServiceAction::RawBody("<html>"), "解析响应数据失败："},
        {"no data", ServiceAction::RawBody(R"({"code":0})"), "解析响应数据失败："},
        {"data not an object", ServiceAction::RawBody(R"({"code":0,"data":[1]})"), "解析响应数据失败："},
        {"env beyond 32 bits",
         ServiceAction::RawBody(R"({"code":0,"data":{"cdnAddress":"c","preInfo":{"env":4294967296}}})"),
         "解析响应数据失败："},
        // Deep enough to exhaust the stack of a recursive writer; small enough to pass the body bound.
        {"cdnAddress nested 20000 levels deep",
         ServiceAction::RawBody(R"({"code":0,"data":{"cdnAddress":)" + std::string(20000, '[') +
                                std::string(20000, ']') + "}}"),
         "解析响应数据失败：the reply is nested deeper than 64 levels"},
        {"a reply beyond the body bound", ServiceAction::RawBody(std::string(300 * 1024, ' ') + R"({"code":0,"data":{"cdnAddress":"c"}})"),
         "POST请求失败("},
    };
    GameService service(ServiceOptions(GoodReply()));
    Configure(service.ApiBaseUrl(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.Script(c.action);
        LogCapture log;
        EXPECT_EQ(RunAttempt(service.ApiBaseUrl()), std::optional<bool>(false));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        for (const auto& line : log.AllLines()) EXPECT_LT(line.size(), 8u * 1024) << "logged bodies are cut";
    }
}

TEST_F(VersionCheckTest, TimedOutAttemptFails) {
    GameService service(ServiceOptions(GoodReply()));
    service.Script(ServiceAction::Delay(30s));  // longer than the request's 15 s
    Configure(service.ApiBaseUrl(), std::nullopt);

    LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(RunAttempt(service.ApiBaseUrl()), std::optional<bool>(false));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 14s);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "POST请求失败(" + service.EndpointUrl() + ")："));
    service.Stop();
}

TEST_F(VersionCheckTest, CalibrationFromTheDateHeader) {
    ManualDeviceClock clock(FixedNow());
    const auto at = [](std::chrono::milliseconds offset) { return HttpDate::Format(FixedNow() + offset); };
    constexpr std::int64_t kYear = 31'536'000'000;
    struct Case {
        const char* name;
        std::int64_t offsetBefore;
        std::optional<std::string> date;  // absent: no Date header
        std::optional<std::int64_t> offsetAfter;  // absent: not corrected
        const char* logged;
    };
    const Case cases[] = {
        {"five minutes ahead", 0, at(5min), 300'000, "时间校准完成"},
        {"exactly 365 days ahead", 0, at(std::chrono::milliseconds(kYear)), kYear, "时间校准完成"},
        {"exactly 365 days behind", 0, at(std::chrono::milliseconds(-kYear)), -kYear, "时间校准完成"},
        {"365 days and a second ahead", 0, at(std::chrono::milliseconds(kYear + 1000)), std::nullopt, "偏移过大"},
        {"400 days behind", 0, at(-std::chrono::hours(24 * 400)), std::nullopt, "偏移过大"},
        {"second correction adds the rest", 600'000, at(630s), 630'000, "delta=30000ms, 累计 offset=630000ms"},
        {"date without a zone is UTC", 0, "2024-05-01T12:01:00", 60'000, "时间校准完成"},
        {"asctime form", 0, "Wed May  1 12:02:00 2024", 120'000, "时间校准完成"},
        {"no Date header", 0, std::nullopt, std::nullopt, "响应头不包含 Date 字段，无法自动校准时间"},
        {"garbage", 0, "yesterday-ish", std::nullopt, "解析 Date 响应头失败: 'yesterday-ish'"},
    };
    GameService service(ServiceOptions(GoodReply()));
    Configure(service.ApiBaseUrl(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Access::ServerTimeOffsetMs() = c.offsetBefore;
        Access::ClientTimeInvalid(Manager()) = false;
        widgets.dialogNode->SetActive(false);
        auto action = ServiceAction::TimestampExpired();
        if (c.date) action.WithDate(*c.date);
        else action.WithoutDate();
        service.Script(action);

        LogCapture log;
        EXPECT_EQ(RunAttempt(service.ApiBaseUrl()), std::optional<bool>(false));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(Access::ServerTimeOffsetMs(), c.offsetAfter.value_or(c.offsetBefore));
        EXPECT_EQ(Access::ClientTimeInvalid(Manager()), !c.offsetAfter);
        EXPECT_EQ(widgets.DialogShown(), !c.offsetAfter);
        if (c.offsetAfter) {
            EXPECT_EQ(AppTime::OffsetMs(), *c.offsetAfter);
        } else {
            EXPECT_EQ(widgets.titleText->text(), "System Time Error");
        }
        // An expired timestamp is never reported as a failed POST.
        EXPECT_FALSE(log.Contains("POST请求失败"));
    }
}

}  // namespace
