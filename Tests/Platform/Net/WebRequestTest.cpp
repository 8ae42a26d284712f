/*
 * Drives single web requests against a loopback server and checks what the caller sees: result
 * kind, status, text, error and headers. Each test builds a request, sends it and pumps the main
 * thread until the returned operation is done or a bound passes; the operation and the request
 * must then agree on the outcome. Other tests end a request early, by disposal or destruction, and
 * expect its operation to stay unfinished. The fixture registers its routes before starting the
 * server, and after each test it checks that no transfer is still active.
 */
#include "Platform/Net/WebRequest.h"

#include <memory>
#include <stdexcept>

#include "Tests/Platform/Net/NetTestSupport.h"

namespace NetTest {
namespace {

using Platform::Net::WebRequest;
using Platform::Net::WebRequestResult;
using Platform::Net::WebRequestResultName;

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddTestRoutes(server_);
        // Sends the body back as it came and reports the received Content-Type in a header of its
        // own, so a test can check both halves of an upload from the response.
        server_.Routes().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Echo-Type", request.get_header_value("Content-Type"));
            response.set_content(request.body, "text/plain");
        });
        server_.Start();
    }
    // Runs after the test body, when its local requests are already destroyed, so a transfer still
    // active here has outlived its request.
    void TearDown() override { EXPECT_TRUE(AllTransfersReleased()); }

    std::string Url(const std::string& path) const { return server_.BaseUrl() + path; }

    // Sends and waits (bounded) for the operation to complete.
    static bool SendAndWait(WebRequest& request) {
        // True means only that the operation ended in time, not that it succeeded; the caller
        // checks the result itself.
        auto operation = request.SendWebRequest();
        return TestSupport::PumpUntil([&] { return operation->IsDone(); }, 10s);
    }

    TestSupport::LoopbackHttpServer server_;
};

TEST_F(WebRequestTest, PostWithHeadersAndBodySucceeds) {
    WebRequest request("POST", Url("/echo"));
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetUploadBody(R"({"packetId": "2"})");
    request.SetTimeout(15);
    EXPECT_EQ(request.Result(), WebRequestResult::InProgress);

    auto operation = request.SendWebRequest();
    // A counter rather than a flag, so that a second completion call would show.
    int completions = 0;
    operation->OnCompleted([&](Platform::Engine::AsyncOperation&) { ++completions; });
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return operation->IsDone(); }, 10s));

    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result(), WebRequestResult::Success);
    EXPECT_STREQ(request.ResultName(), "Success");
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Text(), R"({"packetId": "2"})");
    EXPECT_EQ(request.Error(), "");
    // The server wrote X-Echo-Type, and both other spellings must find it: header lookup ignores
    // case. An absent header gives nullopt, which differs from a header with an empty value.
    EXPECT_EQ(request.GetResponseHeader("x-echo-type"), "application/json");
    EXPECT_EQ(request.GetResponseHeader("X-ECHO-TYPE"), "application/json");
    EXPECT_EQ(request.GetResponseHeader("X-Nothing"), std::nullopt);
}

TEST_F(WebRequestTest, EveryResultKindHasItsMemberName) {
    const std::pair<WebRequestResult, const char*> names[] = {
        {WebRequestResult::InProgress, "InProgress"},
        {WebRequestResult::Success, "Success"},
        {WebRequestResult::ConnectionError, "ConnectionError"},
        {WebRequestResult::ProtocolError, "ProtocolError"},
        {WebRequestResult::DataProcessingError, "DataProcessingError"},
    };
    for (const auto& [result, name] : names) EXPECT_STREQ(WebRequestResultName(result), name);
}

TEST_F(WebRequestTest, FailuresCompleteTheOperationAsFailedWithTheirKind) {
    // Status 0 with an empty body stands for a request that got no HTTP answer.
    struct Case {
        std::string method;
        std::string url;
        int timeoutSeconds;
        WebRequestResult expected;
        long status;
        std::string body;
    };
    // An error status still delivers its code and body, while a dropped connection, a timeout (1 s
    // against an answer due after 5 s) and a file URL end as connection errors with neither.
    const Case cases[] = {
        {"GET", Url("/status/500"), 0, WebRequestResult::ProtocolError, 500, R"({"code":500})"},
        {"GET", Url("/drop"), 0, WebRequestResult::ConnectionError, 0, ""},
        {"GET", Url("/slow?ms=5000"), 1, WebRequestResult::ConnectionError, 0, ""},
        {"GET", "file:///etc/hosts", 0, WebRequestResult::ConnectionError, 0, ""},
    };
    for (const auto& testCase : cases) {
        WebRequest request(testCase.method, testCase.url);
        request.SetTimeout(testCase.timeoutSeconds);
        auto operation = request.SendWebRequest();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return operation->IsDone(); }, 10s)) << testCase.url;
        EXPECT_FALSE(operation->Succeeded()) << testCase.url;
        EXPECT_EQ(operation->Error(), request.Error());
        EXPECT_EQ(request.Result(), testCase.expected) << testCase.url;
        EXPECT_STREQ(request.ResultName(), WebRequestResultName(testCase.expected));
        EXPECT_EQ(request.ResponseCode(), testCase.status) << testCase.url;
        EXPECT_EQ(request.Text(), testCase.body) << testCase.url;
        EXPECT_FALSE(request.Error().empty()) << testCase.url;
        if (testCase.timeoutSeconds > 0) {
            // Leaving off the first letter accepts both "Timeout" and "timeout".
            EXPECT_NE(request.Error().find("imeout"), std::string::npos) << request.Error();
        }
    }
}

TEST_F(WebRequestTest, DisposeInFlightStopsEverything) {
    auto request = std::make_unique<WebRequest>("GET", Url("/slow?ms=30000"));
    auto operation = request->SendWebRequest();
    int completions = 0;
    operation->OnCompleted([&](Platform::Engine::AsyncOperation&) { ++completions; });
    // The request must have reached the server first; otherwise disposal might merely prevent the
    // start of a transfer.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return server_.RequestCount() == 1; }, 5s));

    request->Dispose();
    request->Dispose();  // twice is fine
    EXPECT_TRUE(request->IsDisposed());
    request.reset();
    EXPECT_TRUE(AllTransfersReleased());
    // Gives a late completion time to show up before the counter is checked.
    TestSupport::PumpFor(50ms);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(operation->IsDone());
}

TEST_F(WebRequestTest, DestroyingARequestInFlightCancelsIt) {
    std::shared_ptr<Platform::Net::WebRequestOperation> operation;
    {
        // No Dispose call here: leaving the scope must cancel the transfer by itself, while the
        // operation is kept alive outside to be examined afterwards.
        WebRequest request("GET", Url("/slow?ms=30000"));
        operation = request.SendWebRequest();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return server_.RequestCount() == 1; }, 5s));
    }
    EXPECT_TRUE(AllTransfersReleased());
    TestSupport::PumpFor(20ms);
    EXPECT_FALSE(operation->IsDone());
}

TEST_F(WebRequestTest, MisuseIsRefusedClearly) {
    WebRequest request("GET", Url("/hello"));
    // A space in the name, a missing name and a line break in the value are refused when set. The
    // refusals leave the request usable, as the send below succeeds.
    EXPECT_THROW(request.SetRequestHeader("Bad Name", "v"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("", "v"), std::invalid_argument);
    EXPECT_THROW(request.SetRequestHeader("X-Split", "a\r\nX-Evil: 1"), std::invalid_argument);
    ASSERT_TRUE(SendAndWait(request));
    EXPECT_EQ(request.Text(), "hello world");
    // A request can be sent once. Afterwards its state is at fault rather than the argument, hence
    // logic_error instead of invalid_argument.
    EXPECT_THROW(request.SendWebRequest(), std::logic_error);
    EXPECT_THROW(request.SetRequestHeader("X-Late", "v"), std::logic_error);
    EXPECT_THROW(request.SetUploadBody("late"), std::logic_error);

    WebRequest disposed("GET", Url("/hello"));
    disposed.Dispose();
    EXPECT_THROW(disposed.SendWebRequest(), std::logic_error);
}

}  // namespace
}  // namespace NetTest
