/*
 * Exercises Engine::CallAfter, which queues a callback against the game clock and runs it from a
 * later Engine::Step. The fixture tests step a ready-made engine by 0.25 s a frame and look at
 * timing, cancellation and throwing callbacks. The remaining tests manage the engine themselves,
 * to check what happens without one, when it is destroyed with a call pending, and from another
 * thread.
 */
#include "EngineFixture.h"

namespace EngineTests {
namespace {

class CallAfterTest : public EngineTest {};

TEST_F(CallAfterTest, FiresOnTheGameClockNeverInTheSchedulingFrame) {
    std::vector<std::string> journal;
    engine.Step(0.25f);
    Engine::CallAfter(0.5, [&] { journal.push_back("half at " + std::to_string(engine.FrameCount())); });
    Engine::CallAfter(0.0, [&] { journal.push_back("zero at " + std::to_string(engine.FrameCount())); });
    StepFrames(1);  // frame 2, t = 0.5
    EXPECT_EQ(journal, (std::vector<std::string>{"zero at 2"}));
    StepFrames(1);  // frame 3, t = 0.75: 0.25 + 0.5 is due
    EXPECT_EQ(journal, (std::vector<std::string>{"zero at 2", "half at 3"}));

    // Scheduled from inside a frame, with time already due, it still waits for the next frame.
    auto host = GameObject::Create("Host");
    // Runs during frame 4, the first of the two frames stepped below, so a call with no delay must
    // wait for frame 5.
    struct Scheduler : Component {
        std::vector<std::string>* journal = nullptr;
        void Update() override {
            if (Engine::Current().FrameCount() != 4) return;
            Engine::CallAfter(0.0, [this] { journal->push_back("from update at " +
                                                               std::to_string(Engine::Current().FrameCount())); });
        }
    };
    host->AddComponent<Scheduler>().journal = &journal;
    StepFrames(2);
    EXPECT_EQ(journal.back(), "from update at 5");
}

TEST_F(CallAfterTest, CancelledCallsNeverRunAndReleaseWhatTheyHold) {
    auto held = std::make_shared<int>(0);
    int runs = 0;
    const auto id = Engine::CallAfter(1.0, [&runs, held] { ++runs; });
    EXPECT_TRUE(Engine::IsCallPending(id));
    // The callback holds a copy of the pointer, so the count tells whether the engine still keeps
    // the callback: 2 while it is queued, 1 as soon as it is cancelled.
    EXPECT_EQ(held.use_count(), 2);
    EXPECT_TRUE(Engine::CancelCall(id));
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(Engine::CancelCall(id));
    EXPECT_FALSE(Engine::IsCallPending(id));
    // Eight frames make 2 s, well past the 1 s delay.
    StepFrames(8);
    EXPECT_EQ(runs, 0);

    // A call that has run is no longer pending; cancelling it from inside itself is a no-op.
    std::uint64_t self = 0;
    // Starts as true so that the check below also fails if the callback never runs.
    bool cancelledInside = true;
    // The callback reads self by reference; that works because it runs in a later frame, after the
    // id has been assigned.
    self = Engine::CallAfter(0.0, [&] { cancelledInside = Engine::CancelCall(self); });
    StepFrames(1);
    EXPECT_FALSE(cancelledInside);
    EXPECT_NE(Engine::CallAfter(1.0, [] {}), self);
}

TEST_F(CallAfterTest, AThrowingCallIsLoggedAndTheFrameGoesOn) {
    bool later = false;
    Engine::CallAfter(0.0, [] { throw std::runtime_error("simulated failure"); });
    // Queued after the throwing call and due in the same frame, so it shows that one failure does
    // not stop the rest.
    Engine::CallAfter(0.0, [&] { later = true; });
    StepFrames(1);
    EXPECT_TRUE(later);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CallAfter callback failed: simulated failure"));
}

TEST(CallAfterNoEngineTest, NeedsAnEngineAndDropsPendingCallsWithIt) {
    EXPECT_THROW(Engine::CallAfter(1.0, [] {}), EngineError);
    EXPECT_FALSE(Engine::CancelCall(1));
    auto held = std::make_shared<int>(0);
    {
        Engine engine;
        Engine::CallAfter(5.0, [held] {});
        EXPECT_THROW(Engine::CallAfter(1.0, nullptr), EngineError);
    }
    // Destroying the engine released the queued callback, and with it the second reference.
    EXPECT_EQ(held.use_count(), 1);
}

TEST(MainThreadTest, OnlyTheThreadThatMadeTheEngine) {
    EXPECT_FALSE(Engine::IsMainThread());
    Engine engine;
    EXPECT_TRUE(Engine::IsMainThread());
    // Both flags start at the opposite of the expected value, so the thread has to set them; join
    // makes its writes visible before they are read.
    bool onWorker = true;
    bool scheduleRefused = false;
    std::thread([&] {
        onWorker = Engine::IsMainThread();
        try {
            Engine::CallAfter(0.0, [] {});
        } catch (const EngineError&) {
            scheduleRefused = true;
        }
    }).join();
    EXPECT_FALSE(onWorker);
    EXPECT_TRUE(scheduleRefused);  // the delayed-call heap belongs to the main thread
}

}  // namespace
}  // namespace EngineTests
