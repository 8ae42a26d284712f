/*
 * Checks how an AdditionalDirector moves a SequenceDirector through named segments, using the
 * fixture's Stage to build both and a recorder to log trigger calls. In a frame the segment's end
 * is handled first, then its triggers are compared with the director's time, and the sequence
 * advances last. An end reached in one frame is therefore acted on in the next, which is why many
 * tests call StepUntil and then Step once more. Frames last 1/8 second, a value that binary
 * floating point holds exactly, so times can be compared for equality. The later tests cover names
 * that cannot be resolved and set-up that stops half way.
 */
#include <stdexcept>

#include "Platform/Sequence/PlayState.h"
#include "Tests/Runtime/SequenceExtensions/SequenceFixture.h"

namespace SequenceTests {
namespace {

using Platform::Sequence::PlayState;

TEST_F(SequenceTest, HoldPausesAtTheEndAndStaysThereUntilPlay) {
    // The two numbers of a segment are its start and its end. The flag after the name of the next
    // segment marks the one that Play without arguments starts.
    Stage(SequenceBuilder().Segment("Intro", 0.5, 1.0, Mode::None, {}, true).Segment("Next", 1.0, 3.0, Mode::None).Build());
    additional->Play();
    EXPECT_EQ(director->Time(), 0.5);
    EXPECT_EQ(director->State(), PlayState::Playing);

    StepUntil(1.0);
    EXPECT_EQ(director->Time(), 1.0) << "the sequence stage reached the end exactly";
    Step();
    EXPECT_EQ(director->State(), PlayState::Paused) << "a time equal to the end counts as reached";
    Step(5);
    EXPECT_EQ(director->Time(), 1.0);
    EXPECT_EQ(director->State(), PlayState::Paused);

    // Leaves the pause by starting the other segment at 1.0, and two frames then add 0.25.
    additional->Play("Next", false);
    Step(2);
    EXPECT_EQ(director->Time(), 1.25);
}

TEST_F(SequenceTest, LoopWrapsToExactlyTheStartAndFiresStartTriggersInTheSameFrame) {
    // The last argument of an event marks it as one that is also fired when its segment completes.
    // Beat carries that mark, so a wrap that counted as completion would show up as an extra Beat
    // in the calls.
    Stage(SequenceBuilder()
              .Segment("Loop", 1.0, 2.0, Mode::Loop, {}, true)
              .Event("Loop", 1.0, "Receiver", "Start", "")
              .Event("Loop", 1.5, "Receiver", "Beat", "", true)
              .Build());
    additional->Play();
    StepUntil(2.0);  // the first pass through the segment
    // The time is set back to 1.0 and the triggers are armed again before they are compared, so
    // Start fires before the sequence advances to 1.125.
    Step();          // the wrap
    ASSERT_EQ(receiver->Calls(), (std::vector<std::string>{"Start:", "Beat:", "Start:"}));
    EXPECT_EQ(receiver->Journal()[2].time, 1.0) << "the wrap sets the time to exactly the start";
    EXPECT_EQ(receiver->Journal()[2].frame, engine.FrameCount());
    EXPECT_EQ(director->State(), PlayState::Playing);

    StepUntil(2.0);
    Step();
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"Start:", "Beat:", "Start:", "Beat:", "Start:"}))
        << "every wrap re-arms; looping fires no completion events";
}

TEST_F(SequenceTest, JumpCompletesTheOldSegmentAndStillWalksItsTriggersAtTheNewStart) {
    // The time 9.0 lies beyond both segments, so IntroDone can fire only through completion.
    // AfterIntroEnd at 2.0 lies after Intro's end at 1.0 but before Chorus at 3.0, so the jump
    // carries the time past it.
    Stage(SequenceBuilder()
              .Segment("Intro", 0.0, 1.0, Mode::Jump, "Chorus", true)
              .Segment("Chorus", 3.0, 4.0, Mode::None)
              .Event("Intro", 2.0, "Receiver", "AfterIntroEnd", "")
              .Event("Intro", 9.0, "Receiver", "IntroDone", "", true)
              .Event("Chorus", 3.0, "Receiver", "ChorusStart", "")
              .Build());
    additional->Play();
    StepUntil(1.0);
    Step();  // the jump, then the sequence stage advances one frame from the new start
    EXPECT_EQ(director->Time(), 3.0 + Frame);
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"IntroDone:", "AfterIntroEnd:"}))
        << "completion first (inside Play), then the old segment's pass against the new time";
    EXPECT_EQ(receiver->Journal()[1].time, 3.0);
    // Chorus's own triggers are first compared in the frame after the jump.
    Step();
    EXPECT_EQ(receiver->Calls().back(), "ChorusStart:");
}

TEST_F(SequenceTest, JumpToItselfRestartsAndCompletesEachTime) {
    Stage(SequenceBuilder()
              .Segment("Solo", 0.0, 0.5, Mode::Jump, "Solo", true)
              .Event("Solo", 9.0, "Receiver", "Done", "", true)
              .Build());
    additional->Play();
    // The segment lasts four frames and the jump is handled in the frame after its end. Frames 5,
    // 9 and 13 therefore jump, giving three completions, and the last of them leaves the time at
    // 0.125.
    Step(4 * 3 + 1);
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"Done:", "Done:", "Done:"}));
    EXPECT_LT(director->Time(), 0.5);
}

TEST_F(SequenceTest, PlayingTheCurrentSegmentRestartsIt) {
    Stage(SequenceBuilder()
              .Segment("Verse", 1.0, 3.0, Mode::None, {}, true)
              .Event("Verse", 1.0, "Receiver", "Start", "")
              .Event("Verse", 2.5, "Receiver", "Leave", "", true)
              .Build());
    additional->Play();
    StepUntil(1.5);
    // Playing the segment again completes it first, so Leave is recorded during this call, before
    // a frame runs and long before its time of 2.5.
    additional->Play("Verse", false);
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"Start:", "Leave:"}));
    EXPECT_EQ(director->Time(), 1.0);
    Step();
    EXPECT_EQ(receiver->Calls().back(), "Start:") << "the triggers were re-armed";
}

TEST_F(SequenceTest, NamesTheTableDoesNotHoldAndAbsentFirstSegments) {
    Stage(SequenceBuilder().Segment("A", 0.0, 1.0, Mode::None).Build());
    EXPECT_THROW(additional->Play(), std::invalid_argument) << "no segment is marked first";
    // An unknown name is ignored and leaves the director paused, whereas a missing name throws, as
    // does asking for the duration of an unknown segment.
    additional->Play("Missing", true);
    EXPECT_EQ(director->State(), PlayState::Paused);
    EXPECT_THROW(additional->Play(std::nullopt, false), std::invalid_argument);
    EXPECT_THROW(additional->GetSegmentDuration("Missing"), std::out_of_range);
}

TEST_F(SequenceTest, ASequenceWithoutSegmentsOrNotASequenceLoadsNothing) {
    // An asset of a different type that adds nothing to the graph, so there are no segment tracks
    // to find in it.
    struct OtherAsset : Platform::Sequence::DirectorAsset {
        double Duration() const override { return 1.0; }
        void Populate(Platform::Sequence::EvaluationGraph&, SequenceDirector&) const override {}
    };
    for (auto asset : {std::shared_ptr<Platform::Sequence::DirectorAsset>(SequenceBuilder().Build()),
                       std::shared_ptr<Platform::Sequence::DirectorAsset>(std::make_shared<OtherAsset>())}) {
        // Each pass stages a new director object and points the fixture's members at it, so
        // nothing carries over from the first asset.
        Stage(asset);
        additional->Play("Anything", false);
        EXPECT_EQ(director->State(), PlayState::Paused);
        EXPECT_THROW(additional->Play(), std::invalid_argument);
    }
}

TEST_F(SequenceTest, SegmentDurationAndTheLastFirstMarkWins) {
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 1.5, Mode::None, {}, true)
              .Segment("B", 1.5, 4.0, Mode::None, {}, true)
              .Build());
    // The length is end minus start, 4.0 - 1.5 = 2.5.
    EXPECT_EQ(additional->GetSegmentDuration("B"), 2.5f);
    additional->Play();
    EXPECT_EQ(director->Time(), 1.5);
}

TEST_F(SequenceTest, OfSeveralSegmentTracksTheLastOneIsLoaded) {
    SequenceBuilder builder;
    builder.Segment("Early", 0.0, 1.0, Mode::None, {}, true);
    builder.Event("Early", 0.0, "Receiver", "Between", "");  // a track of another kind between the two
    auto later = builder.AddTrack<ZentFrame::Sequence::Logic::TimeSegmentationTrack>("Later");
    // AddClip takes a start and a duration, so this segment runs from 2.0 to 3.0. The clip's
    // display name is the name under which Play finds the segment.
    SequenceBuilder::AddClip<ZentFrame::Sequence::Logic::TimeSegmentationClip>(
        *later, 2.0, 1.0, [](auto& clip) { clip.segment.mode = Mode::None; }).displayName = "Late";
    Stage(builder.Build());
    additional->Play("Early", false);
    EXPECT_EQ(director->State(), PlayState::Paused) << "the first segment track was replaced";
    additional->Play("Late", false);
    EXPECT_EQ(director->Time(), 2.0);
}

TEST_F(SequenceTest, DuplicateSegmentNamesStopTheWakeUpSetUp) {
    // Segments are loaded in order until the second A fails. The first A and B remain usable,
    // while C and the triggers, which come later in the set-up, are not loaded.
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 1.0, Mode::None, {}, true)
              .Segment("B", 1.0, 2.0, Mode::None)
              .Segment("A", 2.0, 3.0, Mode::None)
              .Segment("C", 3.0, 4.0, Mode::None)
              .Event("A", 0.0, "Receiver", "Never", "")
              .Build());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a segment named \"A\" has already been added"));
    additional->Play("C", false);
    EXPECT_EQ(director->State(), PlayState::Paused) << "the clips after the duplicate are not loaded";
    additional->Play("B", false);
    EXPECT_EQ(director->Time(), 1.0);
    // Starts the A that was loaded first. Its trigger at 0.0 would be due in the first of the two
    // frames.
    additional->Play();
    Step(2);
    EXPECT_TRUE(receiver->Journal().empty()) << "the trigger sets were not loaded";
}

TEST_F(SequenceTest, AJumpToAMissingSegmentFailsEveryFrameAndPlaysOn) {
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 0.5, Mode::Jump, "Nowhere", true)
              .Segment("B", 0.5, 2.0, Mode::None)
              .Event("A", 0.75, "Receiver", "Never", "")
              .Build());
    additional->Play();
    StepUntil(0.5);
    // Clears what was logged before, so that the count below covers just these four frames.
    log.Clear();
    // Each frame tries the jump again and logs one error, while the sequence advances by 4 * 0.125
    // from 0.5 to 1.0. The time passes the trigger at 0.75 on the way.
    Step(4);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nowhere\" was not found"));
    EXPECT_EQ(director->Time(), 1.0) << "the director plays on past the end";
    EXPECT_TRUE(receiver->Journal().empty()) << "the error ends the frame before the trigger passes";
}

TEST_F(SequenceTest, ANullModeSegmentIsInert) {
    Stage(SequenceBuilder()
              .Segment("Inert", 0.0, 0.25, Mode::Null)
              .Segment("Next", 0.25, 1.0, Mode::None)
              .Event("Inert", 0.0, "Receiver", "Never", "", true)
              .Build());
    additional->Play("Inert", false);
    Step(4);
    EXPECT_EQ(director->Time(), 0.5) << "its end is never handled";
    // Leaving the segment is the moment at which its event, marked for completion, would otherwise
    // fire.
    additional->Play("Next", false);
    EXPECT_TRUE(receiver->Journal().empty()) << "no triggers and no completion events";
}

TEST_F(SequenceTest, SetSpeedScalesTheWholeSequence) {
    Stage(SequenceBuilder().Segment("A", 0.0, 10.0, Mode::None, {}, true).Build());
    additional->Play();
    additional->SetSpeed(0.5f);
    // Four frames are half a second, and at half speed the sequence covers 0.25.
    Step(4);
    EXPECT_EQ(director->Time(), 0.25);
}

TEST_F(SequenceTest, RunningTheWakeUpSetUpAgainReloadsFromTheNewAsset) {
    Stage(SequenceBuilder().Segment("Old", 0.0, 1.0, Mode::None, {}, true).Build());
    additional->Play();
    director->SetAsset(SequenceBuilder().Segment("New", 2.0, 3.0, Mode::None).Build());
    // Rebuilds the segment table from the asset now set on the director. New is not marked as
    // first, so the earlier choice of Old stays in place.
    additional->Awake();
    additional->Play("Old", false);
    EXPECT_EQ(director->Time(), 0.0) << "Old is gone from the table";
    additional->Play("New", false);
    EXPECT_EQ(director->Time(), 2.0);
    // Moves the time away from New's start at 2.0, so that a restart of New by the next call would
    // be noticed.
    director->SetTime(2.5);
    additional->Play();
    EXPECT_EQ(director->Time(), 2.5) << "the first segment is still Old, which the table no longer holds";
}

}  // namespace
}  // namespace SequenceTests
