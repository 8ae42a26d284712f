/*
 * Checks when event, colour and audio triggers fire as the frame loop moves the director's time
 * through named segments. Each test stages its built tables, plays a segment and steps frames, in
 * that order, then looks at what reached the targets. A frame advances time by 0.125. Reaching a
 * trigger's time with StepUntil does not fire it yet; the following frame does, hence the extra
 * Step. The last tests call back into the player from inside a running trigger.
 */
#include "Platform/Audio/AudioSource.h"
#include "Tests/Runtime/SequenceExtensions/SequenceFixture.h"

namespace SequenceTests {
namespace {

using Platform::Math::Color;

TEST_F(SequenceTest, TriggersFireOnceAtOrAfterTheirTimeInClipOrder) {
    // A starts at 1.0, so the trigger at 0.5 is overdue on entry and fires on the first frame. The
    // one at 9.0 lies past the end at 3.0, and Elsewhere is never played, so four calls are the
    // most this table can give.
    Stage(SequenceBuilder()
              .Segment("A", 1.0, 3.0, Mode::None, {}, true)
              .Event("A", 0.5, "Receiver", "BeforeStart", "")
              .Event("A", 1.5, "Receiver", "First", "1")
              .Event("A", 1.5, "Receiver", "Second", "2")
              .Event("A", 2.0625, "Receiver", "Late", "")
              .Event("A", 9.0, "Receiver", "AfterEnd", "")
              .Event("Elsewhere", 1.5, "Receiver", "Never", "")
              .Build());
    additional->Play();
    Step();
    ASSERT_EQ(receiver->Calls(), (std::vector<std::string>{"BeforeStart:"}));
    EXPECT_EQ(receiver->Journal()[0].frame, 1u) << "the first frame after the segment is entered";

    StepUntil(1.5);
    Step();
    ASSERT_EQ(receiver->Calls(), (std::vector<std::string>{"BeforeStart:", "First:1", "Second:2"}));
    EXPECT_EQ(receiver->Journal()[1].frame, receiver->Journal()[2].frame);

    // Frames fall on multiples of 0.125, so 2.0625 is passed between 2.0 and 2.125 and fires at
    // 2.125. Ten steps from 1.625 end at 2.875, still inside the segment.
    Step(10);
    EXPECT_EQ(receiver->Calls().size(), 4u) << "Late fired once, at the first frame past its time";
    EXPECT_EQ(receiver->Journal()[3].time, 2.125);

    // At 1.0 the trigger at 0.5 is already due, so it would fire on the first of these frames if
    // seeking re-armed it.
    director->SetTime(1.0);
    Step(4);
    EXPECT_EQ(receiver->Calls().size(), 4u) << "moving the time back re-arms nothing";
}

TEST_F(SequenceTest, CompletionFiresPendingMarkedEventsWhenTheSegmentIsLeft) {
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 1.0, Mode::Loop, {}, true)
              .Segment("B", 1.0, 2.0, Mode::None)
              .Event("A", 0.25, "Receiver", "FiredAlready", "", true)
              .Event("A", 5.0, "Receiver", "Pending", "", true)
              .Event("A", 5.0, "Receiver", "NotMarked", "", false)
              .Build());
    additional->Play();
    StepUntil(1.0);
    Step(3);  // wrap and a little more
    // The two calls come from two passes over 0.25: a wrap re-arms the list, unlike SetTime.
    // Pending is absent because a wrap does not count as leaving the segment.
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"FiredAlready:", "FiredAlready:"}));
    receiver->Clear();
    StepUntil(0.5);
    // Leaving A fires what is marked and still armed, whatever its time: Pending sits at 5.0,
    // beyond A's end. FiredAlready has had its turn in this pass, and NotMarked carries false as
    // its last argument.
    additional->Play("B", false);
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"Pending:"}));
}

// The factor is two to the power of the intensity: 1 doubles 0.2 to 0.4, -1 halves it to 0.1 and 0
// leaves it alone. Alpha stays 0.5 in each case.
TEST_F(SequenceTest, ColourTriggersScaleRedGreenAndBlueByAPowerOfTwo) {
    const struct {
        float intensity;
        Color expected;
    } cases[] = {
        {0.0f, {0.2f, 0.4f, 0.5f, 0.5f}},
        {1.0f, {0.4f, 0.8f, 1.0f, 0.5f}},
        {-1.0f, {0.1f, 0.2f, 0.25f, 0.5f}},
    };
    SequenceBuilder builder;
    builder.Segment("A", 0.0, 1.0, Mode::None, {}, true);
    // All three share time 0.0 and fire in one frame in the order added, which lets index i below
    // pair a journal entry with its case.
    for (const auto& c : cases) builder.Color("A", 0.0, "Receiver", "Tint", {0.2f, 0.4f, 0.5f, 0.5f}, c.intensity);
    Stage(builder.Build());
    additional->Play();
    Step();
    ASSERT_EQ(receiver->Journal().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].intensity);
        EXPECT_EQ(receiver->Journal()[i].method, "Tint");
        EXPECT_EQ(receiver->Journal()[i].color, cases[i].expected);
    }
}

TEST_F(SequenceTest, AudioTriggersGiveTheSourceTheirClipsInClipOrder) {
    auto sourceObject = GameObject::Create("Speaker");
    auto& source = sourceObject->AddComponent<Platform::Audio::AudioSource>();
    auto kick = std::make_shared<Platform::Audio::AudioClip>("kick", 1.0);
    auto snare = std::make_shared<Platform::Audio::AudioClip>("snare", 1.0);
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 2.0, Mode::None, {}, true)
              .Audio("A", 0.5, "Speaker", kick)
              .Audio("A", 0.5, "Speaker", snare)
              .Build());
    // The table knows its target only by name; this binds the name to the component. The director
    // is given a plain address, so the speaker object has to stay alive while frames run.
    director->SetReferenceValue("Speaker", &source);
    additional->Play();
    StepUntil(0.5);
    EXPECT_FALSE(source.IsPlaying());
    Step();
    // Both clips are handed over in the same frame and the later one replaces the earlier, so
    // table order decides which is left playing.
    EXPECT_EQ(source.Clip(), snare);
    EXPECT_TRUE(source.IsPlaying());
    // Two frames of 0.125 give 0.25; the frame that started the clip adds nothing.
    Step(2);
    EXPECT_EQ(source.PlaybackTime(), 0.25) << "the frame loop advances the source";
}

TEST_F(SequenceTest, ATargetWithoutACallbackIsSkippedAndCountsAsFired) {
    auto silent = GameObject::Create("Silent");
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 1.0, Mode::None, {}, true)
              .Event("A", 0.0, "Silent", "Nobody", "", true)
              .Event("A", 0.0, "Receiver", "Somebody", "")
              .Build());
    director->SetReferenceValue("Silent", silent.Get());
    additional->Play();
    Step();
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"Somebody:"}));
    // Playing A again leaves it first, which would complete the marked Nobody had it stayed armed.
    // Somebody is not repeated either, as no frame has run since.
    additional->Play("A", false);
    EXPECT_EQ(receiver->Calls().size(), 1u) << "the skipped trigger counted as fired: no completion";
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(SequenceTest, ATargetThatResolvesToNothingFailsEveryFrameAndStopsTheFramesTriggers) {
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 1.0, Mode::None, {}, true)
              .Audio("A", 0.0, "NoSpeaker", std::make_shared<Platform::Audio::AudioClip>("kick", 1.0))
              .Event("A", 0.0, "Receiver", "AfterTheAudioPass", "")
              .Build());
    additional->Play();
    // A trigger whose target fails to resolve stays armed, so it is tried and logged again on each
    // of the three frames, and the events behind it stay blocked.
    Step(3);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"NoSpeaker\" resolves to nothing"));
    EXPECT_TRUE(receiver->Journal().empty()) << "the event pass after the failing audio pass does not run";
}

TEST_F(SequenceTest, ACallbackThatPlaysAnotherSegmentFiresNothingTwice) {
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 1.0, Mode::None, {}, true)
              .Segment("B", 2.0, 3.0, Mode::None)
              .Event("A", 0.0, "Receiver", "GoToB", "", true)
              .Event("A", 5.0, "Receiver", "LeavingA", "", true)
              .Event("A", 0.0, "Receiver", "AfterPlay", "")
              .Event("B", 2.0, "Receiver", "InB", "")
              .Build());
    // Play runs nested in the trigger pass: leaving A calls LeavingA before GoToB's callback
    // returns. The name test keeps that nested call from playing B again.
    receiver->onCall = [&](const TriggerRecorder::Entry& entry) {
        if (entry.method == "GoToB") additional->Play("B", false);
    };
    additional->Play();
    Step();
    // AfterPlay has no completion mark, so the outer pass fires it: due at 0.0, it is still due
    // once the time has moved to B's start at 2.0.
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"GoToB:", "LeavingA:", "AfterPlay:"}))
        << "the running trigger is not completed again; the outer pass goes on against the new time";
    Step(3);
    EXPECT_EQ(receiver->Calls().back(), "InB:");
    const auto calls = receiver->Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "GoToB:"), 1);
}

TEST_F(SequenceTest, ACallbackThatReloadsTheTablesLetsThePassFinishItsOwnList) {
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 1.0, Mode::None, {}, true)
              .Event("A", 0.0, "Receiver", "Reload", "")
              .Event("A", 0.0, "Receiver", "Next", "")
              .Build());
    // Awake rebuilds the tables while a pass is walking them. The pass has to keep hold of the
    // list it began with, or Next would be lost or read from replaced data.
    receiver->onCall = [&](const TriggerRecorder::Entry& entry) {
        if (entry.method == "Reload") additional->Awake();
    };
    additional->Play();
    Step();
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"Reload:", "Next:"}));
    // The rebuilt triggers start unfired and are due at once, so both fire again: two calls and
    // two more make four.
    Step();
    EXPECT_EQ(receiver->Calls().size(), 4u) << "the reloaded list is armed as stored";
}

TEST_F(SequenceTest, ACallbackThatRestartsItsOwnSegmentDoesNotRepeatWithoutEnd) {
    Stage(SequenceBuilder()
              .Segment("A", 0.0, 1.0, Mode::None, {}, true)
              .Event("A", 0.0, "Receiver", "Restart", "", true)
              .Build());
    int restarts = 0;
    receiver->onCall = [&](const TriggerRecorder::Entry&) {
        // The limit keeps a failure finite: if the nested Play fired the trigger again, each
        // restart would otherwise recurse into another.
        if (restarts++ < 3) additional->Play("A", false);
    };
    additional->Play();
    Step();
    EXPECT_EQ(receiver->Calls().size(), 1u);
    // Time 0.0 is due on this frame too, so a trigger left armed by the nested Play would show up
    // as a second call.
    Step();
    EXPECT_EQ(receiver->Calls().size(), 1u) << "the record was written back fired after its callback";
}

}  // namespace
}  // namespace SequenceTests
