// A WebRequest awaited by an engine routine, the way the system's code uses it.

#include <thread>

#include "Platform/Engine/EngineCore.h"
#include "Platform/Net/WebRequest.h"
#include "Tests/Platform/Net/NetTestSupport.h"

namespace NetTest {
namespace {

using namespace Platform::Engine;
using Platform::Net::WebRequest;
using Platform::Net::WebRequestResult;

// The fields outlive the routine's frame, so a test can still read the outcome after the routine
// has ended or been stopped.
class Fetcher : public Component {
public:
    std::string url;
    std::optional<WebRequestResult> result;
    std::string text;
    bool sent = false;

    Routine Fetch() {
        WebRequest request("GET", url);  // owned by the routine's frame
        auto operation = request.SendWebRequest();
        // Set before the first suspension. The stop test asserts it straight after StartRoutine,
        // so the routine must run up to its co_await inside that call.
        sent = true;
        co_await operation;
        // Result and text are copied out before Dispose. No suspension lies between them, so a
        // test that sees a result also finds the text filled in.
        result = request.Result();
        text = request.Text();
        request.Dispose();
    }
};

class WebRequestRoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddTestRoutes(server_);
        server_.Start();
        fetcher_ = &GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    }
    void TearDown() override { EXPECT_TRUE(AllTransfersReleased()); }

    // Steps the engine with a fixed dt until done, waiting for real I/O (bounded).
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Engine time advances by 1/64 s per turn whatever the clock says; the 1 ms sleep
            // gives the server's answer real time to arrive.
            engine_.Step(1.0f / 64);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    TestSupport::LoopbackHttpServer server_;
    LogCapture log_;
    Engine engine_;
    Fetcher* fetcher_ = nullptr;
};

TEST_F(WebRequestRoutineTest, RoutineResumesWithTheResponse) {
    fetcher_->url = server_.BaseUrl() + "/hello";
    fetcher_->StartRoutine(fetcher_->Fetch());
    ASSERT_TRUE(StepUntil([&] { return fetcher_->result.has_value(); }));
    EXPECT_EQ(*fetcher_->result, WebRequestResult::Success);
    EXPECT_EQ(fetcher_->text, "hello world");
    EXPECT_EQ(fetcher_->RunningRoutineCount(), 0);
}

TEST_F(WebRequestRoutineTest, StoppingTheRoutineDisposesItsRequest) {
    fetcher_->url = server_.BaseUrl() + "/slow?ms=30000";
    fetcher_->StartRoutine(fetcher_->Fetch());
    ASSERT_TRUE(fetcher_->sent);
    // Waiting until the server has counted the request makes the stop hit a transfer that is
    // really under way.
    ASSERT_TRUE(StepUntil([&] { return server_.RequestCount() == 1; }));

    fetcher_->StopAllRoutines();
    EXPECT_TRUE(AllTransfersReleased());  // the frame, and the request in it, are gone
    // Eight more frames give a routine that wrongly survived the chance to resume and store a
    // result.
    for (int frame = 0; frame < 8; ++frame) engine_.Step(1.0f / 64);
    EXPECT_FALSE(fetcher_->result.has_value());
}

}  // namespace
}  // namespace NetTest
