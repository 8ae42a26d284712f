// The streaming file writer on a pool queue of its own that no thread serves,
// so the test decides when the pool's work happens (or never does): every
// block taken goes back, and nothing waits for a pool that has stopped.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Packages/Detail/StreamingFileWriter.h"
#include "Tests/Support/ScratchFolder.h"

namespace {

using Platform::Packages::Detail::StreamingFileWriter;
using Platform::Packages::Detail::WriterPool;
constexpr std::size_t Block = StreamingFileWriter::BlockBytes;

TEST(StreamingFileWriter, AbandoningGivesEveryQueuedBlockBackAndRemovesTheFile) {
    TestSupport::ScratchFolder temp{"writer-test"};
    auto pool = std::make_shared<WriterPool::Queue>();
    {
        StreamingFileWriter writer(temp / "file.part", pool);
        ASSERT_TRUE(writer.Append(std::string(3 * Block + 10, 'x')));
        EXPECT_EQ(pool->OutstandingBlocks(), 4u) << "three queued for the pool, one being filled";
        writer.Abandon();
        EXPECT_FALSE(std::filesystem::exists(temp / "file.part"));
        EXPECT_EQ(pool->OutstandingBlocks(), 1u) << "the queued blocks go back at once";
    }
    EXPECT_EQ(pool->OutstandingBlocks(), 0u);
    pool->Stop();  // the turn posted for the abandoned file is dropped unrun
    EXPECT_EQ(pool->OutstandingBlocks(), 0u);
}

TEST(StreamingFileWriter, APoolThatStopsFailsTheFileInsteadOfLeavingItsFinishUnheard) {
    TestSupport::ScratchFolder temp{"writer-test"};
    auto pool = std::make_shared<WriterPool::Queue>();
    std::optional<StreamingFileWriter::Outcome> outcome;
    {
        StreamingFileWriter writer(temp / "file.part", pool);
        ASSERT_TRUE(writer.Append(std::string(2 * Block + 5, 'x')));
        writer.FinishAsync([&](StreamingFileWriter::Outcome finished) { outcome = std::move(finished); });
        EXPECT_FALSE(outcome) << "the pool has not run yet";
        pool->Stop();  // at exit: the file's pending turn is dropped
        ASSERT_TRUE(outcome) << "the finish callback never ran";
        EXPECT_FALSE(outcome->written);
        EXPECT_NE(outcome->error.find("stopped"), std::string::npos) << outcome->error;
        EXPECT_EQ(pool->OutstandingBlocks(), 0u);
    }

    // A writer that meets the stopped pool fails at its first full block rather
    // than waiting for room that never comes, and reports its finish too.
    outcome.reset();
    {
        StreamingFileWriter late(temp / "late.part", pool);
        EXPECT_FALSE(late.Append(std::string(StreamingFileWriter::MaxQueuedBytes + 2 * Block, 'y')));
        late.FinishAsync([&](StreamingFileWriter::Outcome finished) { outcome = std::move(finished); });
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->written);
    }
    EXPECT_EQ(pool->OutstandingBlocks(), 0u);
}

}  // namespace
