#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "Platform/Engine/AsyncOperation.h"
#include "Platform/Engine/Log.h"
#include "Platform/Engine/MainThreadQueue.h"

using namespace Platform::Engine;

TEST(Log, CaptureReceivesLinesWithLevelsAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    Log::SetSink([&](LogLevel, std::string_view text) { outer.emplace_back(text); });
    {
        LogCapture capture;
        Log::Info("a");
        Log::Warning("b");
        Log::Error("c");
        EXPECT_EQ(capture.Entries(), (std::vector<LogEntry>{
                                         {LogLevel::Info, "a"}, {LogLevel::Warning, "b"}, {LogLevel::Error, "c"}}));
    }
    Log::Info("after");
    Log::SetSink({});
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
}

TEST(MainThreadQueue, RunsPostedTasksInOrderAndSurvivesAThrowingOne) {
    LogCapture capture;
    std::vector<int> order;
    MainThreadQueue::Post([&] { order.push_back(1); });
    MainThreadQueue::Post([] { throw std::runtime_error("boom"); });
    MainThreadQueue::Post([&] { order.push_back(3); });
    EXPECT_EQ(MainThreadQueue::Drain(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(MainThreadQueue::Empty());
}

TEST(AsyncOperation, CompletesOnceAndCallsLateSubscribersAtOnce) {
    auto op = ManualOperation::Create();
    int calls = 0;
    op->OnCompleted([&](AsyncOperation&) { ++calls; });
    op->Fail("broken");
    op->Succeed();  // ignored: already done
    EXPECT_EQ(op->Status(), OperationStatus::Failed);
    EXPECT_EQ(op->Error(), "broken");
    op->OnCompleted([&](AsyncOperation&) { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(op->Progress(), 0.0f);

    auto succeeded = ManualOperation::Create();
    succeeded->Succeed();
    succeeded->Fail("too late");  // ignored: already done
    EXPECT_TRUE(succeeded->Succeeded());
    EXPECT_EQ(succeeded->Error(), "");
}

// Network and Java threads log at any time; a capture may end while one of
// them is inside a write that already picked the capture's sink.
TEST(Log, CapturesMayComeAndGoWhileOtherThreadsLog) {
    // Between captures the lines go to a sink that drops them, not to the console.
    Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t) {
        writers.emplace_back([&stop] {
            while (!stop.load(std::memory_order_relaxed)) Log::Info("a line from a worker thread");
        });
    }
    for (int round = 0; round < 3000; ++round) {
        auto capture = std::make_unique<LogCapture>();  // on the heap, so a late write shows as a use after free
        Log::Warning("main thread line");
        EXPECT_TRUE(capture->Contains(LogLevel::Warning, "main thread line"));
    }
    stop = true;
    for (auto& writer : writers) writer.join();
    Log::SetSink(std::move(previous));
}
