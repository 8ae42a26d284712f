/*
 * Pins down when routines start, suspend, resume and die. StartRoutine runs a body up to its first
 * suspension; after that the engine's steps resume it, and the tests compare frame numbers or a
 * trace with the expected ones. A routine belongs to the component it was started on, and
 * stopping, disabling or destroying that component destroys the routine's frame with its locals,
 * which LifeProbe makes visible. Awaiting a Routine directly nests it in the caller, while
 * awaiting a RoutineHandle just waits for an independent one. Many bodies hold references to
 * locals of the test, so those locals must outlive the routine's last run.
 */
#include "EngineFixture.h"

#include "Platform/Engine/Detail/EngineState.h"

namespace EngineTests {
namespace {

class RoutineTest : public EngineTest {
protected:
    Host& NewHost(const std::string& name) { return GameObject::Create(name)->AddComponent<Host>(); }
};

// The frame stores a reference to the caller's variable, which must still exist when the wait
// ends. Zero can stand for "not resumed yet", since a resumption happens in frame 1 at the
// earliest.
Routine WaitThenMark(double seconds, std::uint64_t& resumedAt) {
    co_await WaitForSeconds{seconds};
    resumedAt = Engine::Current().FrameCount();
}

TEST_F(RoutineTest, WaitForSecondsResumesInTheFrameWhoseGameTimeReachesTheTarget) {
    struct Case {
        double seconds;
        float dt;
        std::uint64_t frame;
    };
    const Case cases[] = {
        {1.5, 0.25f, 6},     // exactly 1.5 s of game time
        {0.0, 0.25f, 1},     // never in the frame that suspended: the next one
        {0.3, 0.25f, 2},     // between steps: the first frame past the target
        {1.0, 0.0625f, 16},  // many small steps
    };
    // The cases share one engine, so its clock and frame count carry on from one to the next;
    // results are taken relative to startFrame. For 0.3 s at 0.25 s a step, frame 1 is still short
    // of the target and frame 2, at 0.5 s, is past it.
    for (const Case& c : cases) {
        Host& host = NewHost("waiter");
        std::uint64_t resumedAt = 0;
        const std::uint64_t startFrame = engine.FrameCount();
        host.StartRoutine(WaitThenMark(c.seconds, resumedAt));
        // The cap of 40 steps turns a routine that never resumes into a failed check instead of an
        // endless loop. The longest case needs 16.
        for (int i = 0; i < 40 && resumedAt == 0; ++i) engine.Step(c.dt);
        EXPECT_EQ(resumedAt - startFrame, c.frame) << c.seconds << " s at dt " << c.dt;
    }
}

TEST_F(RoutineTest, StartRunsToTheFirstSuspensionAndNextFrameResumesInTheFollowingStep) {
    Host& host = NewHost("host");
    std::vector<std::string> trace;
    // The lambda is kept in a named variable because its captures live in the closure and not in
    // the coroutine frame; the closure has to outlive every resumption. The other capturing bodies
    // in these tests are named for the same reason.
    auto body = [&]() -> Routine {
        trace.push_back("begin");
        co_await NextFrame{};
        trace.push_back("frame " + std::to_string(Engine::Current().FrameCount()));
        co_await NextFrame{};
        trace.push_back("frame " + std::to_string(Engine::Current().FrameCount()));
    };
    RoutineHandle handle = host.StartRoutine(body());
    EXPECT_EQ(trace, std::vector<std::string>{"begin"});
    EXPECT_TRUE(handle.IsRunning());
    // Two steps finish the routine; the third shows that nothing runs after its end.
    StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "frame 1", "frame 2"}));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, AwaitedOperationResumesInTheFirstFrameAfterItCompletes) {
    Host& host = NewHost("host");
    auto pending = ManualOperation::Create();
    auto done = ManualOperation::Create();
    done->Succeed();
    std::uint64_t pendingAt = 0, doneAt = 0;
    auto awaitOp = [](std::shared_ptr<ManualOperation> op, std::uint64_t& at) -> Routine {
        co_await op;
        at = Engine::Current().FrameCount();
    };
    host.StartRoutine(awaitOp(pending, pendingAt));
    host.StartRoutine(awaitOp(done, doneAt));
    EXPECT_EQ(doneAt, 0u) << "an operation already done still suspends";

    StepFrames(2);
    EXPECT_EQ(doneAt, 1u);
    EXPECT_EQ(pendingAt, 0u);
    // Two frames have run by now, so the step after this call is the third, and that is where the
    // waiter resumes.
    pending->Succeed();
    EXPECT_EQ(pendingAt, 0u) << "completion never resumes the routine synchronously";
    StepFrames(1);
    EXPECT_EQ(pendingAt, 3u);
}

TEST_F(RoutineTest, ACompletionPostedFromAWorkerThreadResumesInTheStepThatDrainsIt) {
    Host& host = NewHost("host");
    auto op = ManualOperation::Create();
    std::uint64_t at = 0;
    host.StartRoutine([](std::shared_ptr<ManualOperation> awaited, std::uint64_t& frame) -> Routine {
        co_await awaited;
        frame = Engine::Current().FrameCount();
    }(op, at));
    StepFrames(1);
    // The worker thread does no more than post. Succeed itself runs on the thread that steps the
    // engine, when the queue is drained, and the join makes sure the task is queued before that
    // step.
    std::thread worker([op] { MainThreadQueue::Post([op] { op->Succeed(); }); });
    worker.join();
    StepFrames(1);
    EXPECT_EQ(at, 2u);
}

// What a frame loop asks before it sleeps: whether the next step would resume
// something or run posted work, beyond the every-frame hooks.
TEST_F(RoutineTest, TheEngineTellsWhetherItsNextFrameHasWorkWaiting) {
    Host& host = NewHost("host");
    EXPECT_FALSE(engine.HasWorkForNextFrame());
    auto op = ManualOperation::Create();
    host.StartRoutine([](std::shared_ptr<ManualOperation> awaited) -> Routine { co_await awaited; }(op));
    host.StartRoutine([]() -> Routine { co_await WaitForSeconds{10}; }());
    EXPECT_FALSE(engine.HasWorkForNextFrame()) << "waiting for an operation or for game time is no work yet";

    op->Succeed();
    // The completed operation has made its waiter due, though nothing has been resumed yet.
    EXPECT_TRUE(engine.HasWorkForNextFrame()) << "the routine resumes in the next frame";
    StepFrames(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame());

    host.StartRoutine([]() -> Routine { co_await NextFrame{}; }());
    EXPECT_TRUE(engine.HasWorkForNextFrame());
    StepFrames(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame());

    // A completion posted by another thread; a loop sleeping in WaitForTask wakes for it.
    std::thread worker([] { MainThreadQueue::Post([] {}); });
    // The minute is just an upper bound, as the posted task ends the wait early. Waiting does not
    // take the task out of the queue: the engine still reports work until the next step drains it.
    EXPECT_TRUE(MainThreadQueue::WaitForTask(std::chrono::steady_clock::now() + std::chrono::seconds(60)));
    worker.join();
    EXPECT_TRUE(engine.HasWorkForNextFrame());
    StepFrames(1);
    EXPECT_FALSE(engine.HasWorkForNextFrame());
    EXPECT_FALSE(MainThreadQueue::WaitForTask(std::chrono::steady_clock::now())) << "nothing queued: the deadline ends it";
}

TEST_F(RoutineTest, AwaitedRoutineOnAnotherComponentGoesOnWhenTheWaitersAreStopped) {
    Host& manager = NewHost("manager");
    Host& window = NewHost("window");
    bool stageFinished = false, driverContinued = false;
    auto stage = [&]() -> Routine {
        co_await WaitForSeconds{1.0};
        stageFinished = true;
    };
    // The stage is started on manager, so it belongs to manager even though a routine on window
    // waits for it.
    RoutineHandle stageHandle = manager.StartRoutine(stage());
    auto driver = [&](RoutineHandle awaited) -> Routine {
        co_await awaited;
        driverContinued = true;
    };
    window.StartRoutine(driver(stageHandle));

    StepFrames(1);
    window.StopAllRoutines();
    EXPECT_EQ(window.RunningRoutineCount(), 0);
    EXPECT_TRUE(stageHandle.IsRunning());
    // Together with the first step this makes 1.25 s, enough for the one-second stage to finish;
    // the driver stays silent because its frame is gone.
    StepFrames(4);
    EXPECT_TRUE(stageFinished);
    EXPECT_FALSE(driverContinued);
}

TEST_F(RoutineTest, AWaiterResumesInTheSamePassWhenTheAwaitedRoutineEnds) {
    Host& a = NewHost("a");
    Host& b = NewHost("b");
    std::uint64_t endedAt = 0, resumedAt = 0;
    auto innerBody = [&]() -> Routine {
        co_await WaitForSeconds{0.5};
        endedAt = Engine::Current().FrameCount();
    };
    auto outerBody = [&](RoutineHandle awaited) -> Routine {
        co_await awaited;
        resumedAt = Engine::Current().FrameCount();
        co_await awaited;  // already done: goes straight on
        // The extra 100 shows that the second await was passed without another frame: the inner
        // routine ends in frame 2 and 102 is read right after the three steps.
        resumedAt += 100;
    };
    RoutineHandle inner = a.StartRoutine(innerBody());
    b.StartRoutine(outerBody(inner));
    StepFrames(3);
    EXPECT_EQ(endedAt, 2u);
    EXPECT_EQ(resumedAt, 102u);
}

TEST_F(RoutineTest, StoppingAllRoutinesFromInsideOneTearsItDownAtItsNextSuspension) {
    Host& host = NewHost("host");
    auto alive = std::make_shared<int>(0);
    std::vector<std::string> trace;
    auto sibling = [&]() -> Routine {
        LifeProbe held(alive);
        co_await WaitForSeconds{10};
        trace.push_back("sibling resumed");
    };
    auto stopper = [&]() -> Routine {
        LifeProbe held(alive);
        co_await NextFrame{};
        // The sibling is suspended and destroyed at once, dropping the counter from 2 to 1. This
        // routine is the one executing, so its frame has to last until it suspends again.
        host.StopAllRoutines();
        trace.push_back("still running after stop");  // the frame is not torn down under it
        EXPECT_EQ(*held.alive, 1) << "the sibling's frame is gone, this one's locals are intact";
        // Control does not come back from this await; the frame is destroyed here, which brings
        // the counter to 0.
        co_await NextFrame{};
        trace.push_back("resumed after stop");
    };
    host.StartRoutine(sibling());
    RoutineHandle handle = host.StartRoutine(stopper());
    EXPECT_EQ(*alive, 2);
    StepFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"still running after stop"});
    EXPECT_EQ(*alive, 0);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, NestedRoutinesRunOnTheSameOwnerAndEndWithItsStop) {
    Host& host = NewHost("host");
    auto alive = std::make_shared<int>(0);
    std::vector<std::string> trace;
    auto leaf = [&]() -> Routine {
        LifeProbe held(alive);
        trace.push_back("leaf start");
        co_await WaitForSeconds{5};
        trace.push_back("leaf end");
    };
    auto middle = [&]() -> Routine {
        LifeProbe held(alive);
        // Awaiting the Routine itself, without StartRoutine, runs the leaf as a part of this
        // routine under the same owner.
        co_await leaf();
        trace.push_back("middle end");
    };
    auto top = [&]() -> Routine {
        co_await middle();
        trace.push_back("top end");
    };
    RoutineHandle handle = host.StartRoutine(top());
    // One StartRoutine call has run the chain down to the wait in leaf. The two probes are those
    // of middle and leaf; top holds none.
    EXPECT_EQ(*alive, 2);
    EXPECT_EQ(host.RunningRoutineCount(), 1) << "nested routines are part of their parent";
    StepFrames(2);
    host.StopAllRoutines();
    EXPECT_EQ(*alive, 0) << "every frame of the chain is destroyed";
    EXPECT_TRUE(handle.IsDone());
    // Thirty steps are 7.5 s, well past the leaf's 5 s wait, so a timer left over from the stop
    // would have had its chance to fire.
    StepFrames(30);
    EXPECT_EQ(trace, std::vector<std::string>{"leaf start"});
}

TEST_F(RoutineTest, NestedRoutineHandsBackControlAndItsExceptionAtOnce) {
    Host& host = NewHost("host");
    std::vector<std::string> trace;
    auto failing = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("inner broke");
    };
    auto quick = [&]() -> Routine {
        trace.push_back("quick");
        co_return;
    };
    auto top = [&]() -> Routine {
        // quick never suspends, so control returns within the same call and the frame count is
        // still 0.
        co_await quick();
        trace.push_back("after quick, frame " + std::to_string(Engine::Current().FrameCount()));
        try {
            // An exception that ends a nested routine is rethrown from the await in its parent. It
            // is caught there, so no error is logged.
            co_await failing();
        } catch (const std::runtime_error& error) {
            trace.push_back(std::string("caught ") + error.what());
        }
    };
    host.StartRoutine(top());
    StepFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"quick", "after quick, frame 0", "caught inner broke"}));
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(RoutineTest, ARoutineThatThrowsIsLoggedEndsAndReleasesItsWaiters) {
    Host& worker = NewHost("worker");
    Host& waiter = NewHost("waiter");
    bool waiterResumed = false;
    RoutineHandle failing = worker.StartRoutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("stage exploded");
    }());
    auto waiting = [&](RoutineHandle awaited) -> Routine {
        co_await awaited;
        waiterResumed = true;
    };
    // The waiter awaits a handle, not a nested routine, so it does not receive the exception: it
    // simply resumes, in the same step in which the failing routine ends.
    waiter.StartRoutine(waiting(failing));
    StepFrames(1);
    EXPECT_TRUE(failing.IsDone());
    EXPECT_TRUE(waiterResumed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "stage exploded"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "worker"));
}

TEST_F(RoutineTest, ResourcesHeldByARoutineAreReleasedWhenItsOwnerStopsOrGoes) {
    auto alive = std::make_shared<int>(0);
    // The probe stands for a held resource. The operation is completed only after the checks, so
    // the counter can reach 0 only by destroying the frame.
    auto holdForever = [](std::shared_ptr<int> counter, std::shared_ptr<ManualOperation> op) -> Routine {
        LifeProbe request(counter);
        co_await op;
    };
    struct Case {
        const char* how;
        // Null selects StopRoutine, which needs the handle as well and so does not fit this
        // signature.
        void (*end)(Host&);
    };
    const Case cases[] = {
        {"StopAllRoutines", [](Host& h) { h.StopAllRoutines(); }},
        {"StopRoutine", nullptr},
        {"disable", [](Host& h) { h.SetEnabled(false); }},
        {"deactivate", [](Host& h) { h.gameObject().SetActive(false); }},
        {"DestroyImmediate", [](Host& h) { DestroyImmediate(h.gameObject()); }},
    };
    for (const Case& c : cases) {
        Host& host = NewHost(c.how);
        auto op = ManualOperation::Create();
        RoutineHandle handle = host.StartRoutine(holdForever(alive, op));
        // Stops the test if the routine is not holding the probe, since the later check for 0
        // would then prove nothing.
        ASSERT_EQ(*alive, 1) << c.how;
        if (c.end) {
            c.end(host);
        } else {
            host.StopRoutine(handle);
        }
        // No step has run since the routine was ended, so the release must happen inside the
        // ending call itself.
        EXPECT_EQ(*alive, 0) << c.how;
        EXPECT_TRUE(handle.IsDone()) << c.how;
        op->Succeed();  // a late completion finds nobody to resume
        StepFrames(1);
    }
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartRoutines) {
    Host& host = NewHost("host");
    host.SetEnabled(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling body creates the coroutine without running it; StartRoutine would do that. The
    // refusal therefore leaves ran false, and the handle it returns already reads as done.
    RoutineHandle handle = host.StartRoutine(body());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot start a routine"));
}

enum class WaitKind { Seconds, NextFrame, Operation, Handle };

// Suspends once in the chosen way. The op and awaited arguments matter for their own kinds only,
// so the other cases may pass an empty handle.
Routine WaitOnce(WaitKind kind, std::shared_ptr<ManualOperation> op, RoutineHandle awaited, bool& resumed) {
    switch (kind) {
        case WaitKind::Seconds: co_await WaitForSeconds{0.25}; break;
        case WaitKind::NextFrame: co_await NextFrame{}; break;
        case WaitKind::Operation: co_await op; break;
        case WaitKind::Handle: co_await awaited; break;
    }
    resumed = true;
}

TEST_F(RoutineTest, AWaitLeftBehindByAStopNeverResumesTheRoutineThatTakesItsPlace) {
    for (WaitKind kind : {WaitKind::Seconds, WaitKind::NextFrame, WaitKind::Operation, WaitKind::Handle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Host& host = NewHost("host");
        Host& other = NewHost("other");
        auto op = ManualOperation::Create();
        auto never = ManualOperation::Create();
        std::uint64_t awaitedEnded = 0;
        // This routine ends after 0.25 s, in the first step, so a wait on its handle falls due
        // during the test like the other kinds.
        RoutineHandle awaited = other.StartRoutine(WaitThenMark(0.25, awaitedEnded));
        bool stoppedResumed = false, successorResumed = false;

        host.StartRoutine(WaitOnce(kind, op, awaited, stoppedResumed));
        host.StopAllRoutines();
        // Started at once in the freed place: the old wait must not reach it.
        host.StartRoutine(WaitOnce(WaitKind::Operation, never, {}, successorResumed));
        op->Succeed();
        StepFrames(3);

        // Confirms that the awaited routine did end, without which the Handle case would pass for
        // no reason.
        EXPECT_NE(awaitedEnded, 0u);
        EXPECT_FALSE(stoppedResumed);
        EXPECT_FALSE(successorResumed);
        // The one left is the successor, still waiting for an operation that never completes.
        EXPECT_EQ(host.RunningRoutineCount(), 1);
    }
}

TEST_F(RoutineTest, ARoutineStoppedWhileQueuedToResumeInThisPassIsSkipped) {
    Host& first = NewHost("first");
    Host& second = NewHost("second");
    std::vector<std::string> trace;
    auto victim = [&]() -> Routine {
        co_await WaitForSeconds{0.5};
        trace.push_back("victim resumed");
    };
    auto successor = [&]() -> Routine {
        co_await NextFrame{};
        trace.push_back("successor at frame " + std::to_string(Engine::Current().FrameCount()));
    };
    auto stopper = [&]() -> Routine {
        co_await WaitForSeconds{0.5};  // due in the same frame, queued ahead of the victim
        // The victim's wait has come due in this pass as well, so the stop must also cancel a
        // resumption that is already queued.
        second.StopAllRoutines();
        second.StartRoutine(successor());
        trace.push_back("stopped at frame " + std::to_string(Engine::Current().FrameCount()));
    };
    first.StartRoutine(stopper());
    second.StartRoutine(victim());
    // Both waits end in frame 2. The successor, started during that frame, waits for the next one
    // and reports frame 3.
    StepFrames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"stopped at frame 2", "successor at frame 3"}));
}

TEST_F(RoutineTest, LongWaitsStartedAndStoppedOverAndOverDoNotPileUpInTheTimerQueue) {
    Host& keeper = NewHost("keeper");
    Host& churn = NewHost("churn");
    std::uint64_t atOne = 0, atTwo = 0, atThree = 0;
    // The three waits are started out of order, with the longest first, so resuming in the right
    // frames depends on the due times and not on the order of starting.
    keeper.StartRoutine(WaitThenMark(3.0, atThree));
    keeper.StartRoutine(WaitThenMark(1.0, atOne));
    keeper.StartRoutine(WaitThenMark(2.0, atTwo));
    std::uint64_t never = 0;
    for (int frame = 0; frame < 10; ++frame) {
        for (int i = 0; i < 500; ++i) {
            // Each wait is an hour or more, far beyond the few seconds simulated here, so the
            // abandoned entries cannot leave the queue by falling due.
            churn.StartRoutine(WaitThenMark(3600.0 + i, never));
            churn.StopAllRoutines();
        }
        engine.Step(0.125f);
    }
    // The loop leaves 5000 stopped waits behind and three live ones. A count below 600 means that
    // dead entries are removed long before their time comes.
    EXPECT_LT(engine.State().routines->QueuedTimerCount(), 600u) << "the stopped routines' entries are swept";
    StepFrames(20, 0.125f);
    // At 0.125 s a step, 1, 2 and 3 s are reached in frames 8, 16 and 24, within the 30 steps run
    // in total.
    EXPECT_EQ(std::vector<std::uint64_t>({atOne, atTwo, atThree}), std::vector<std::uint64_t>({8, 16, 24}))
        << "the waiting routines keep their place through the sweeps";
    EXPECT_EQ(never, 0u);
}

}  // namespace
}  // namespace EngineTests
