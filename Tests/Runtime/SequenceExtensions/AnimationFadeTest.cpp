/*
 * Checks the cross-fade that a segmented director gives an animated object when it moves from one
 * segment to another. The set-up builds a sequence, binds its "Target" track to an animator and
 * then adds the segmented director, which splices a fade mixer in above the track's clip mixer.
 * Play copies the playing clip as a snapshot, and stepping the engine then shifts the weight from
 * the snapshot to the live track. Results are read from two sides: the animator's x after each
 * frame, and the nodes of the evaluation graph.
 */
#include "Platform/Sequence/AnimationClipAsset.h"
#include "Platform/Sequence/Animator.h"
#include "Platform/Sequence/EvaluationGraph.h"
#include "Platform/Sequence/NodeKind.h"
#include "Platform/Sequence/SequenceError.h"
#include "Tests/Runtime/SequenceExtensions/SequenceFixture.h"

namespace SequenceTests {
namespace {

using Platform::Sequence::AnimationTrack;
using Platform::Sequence::Animator;
using Platform::Sequence::NodeHandle;
using Platform::Sequence::NodeKind;
using TestSupport::LinearAnimation;

// A fade lasts 0.2 s, so each step moves the weights by 0.05 / 0.2 = 0.25 and a whole fade takes
// four steps.
constexpr float FadeFrame = 0.05f;

// Segments A [0, 1) and B [1, 2) over a "Target" track playing "Low" (x = 0) in
// A and "High" (x = 10) in B, bound to the animator of "Dancer".
class FadeTest : public SequenceTest {
protected:
    // Takes a builder so that a test can put in segments of its own first. The rest value of -1 is
    // what x shows when no clip plays, distinct from Low and High. The segmented director comes
    // last, because its set-up works on the graph of an existing director.
    void StageDancer(SequenceBuilder builder = SequenceBuilder()) {
        builder.Segment("A", 0.0, 1.0, Mode::None, {}, true)
            .Segment("B", 1.0, 2.0, Mode::None)
            .Event("A", 0.0, "Receiver", "EnterA", "")
            .Animation("Target", low, 0.0, 1.0)
            .Animation("Target", high, 1.0, 1.0);
        CreateDirector(builder.Build());
        dancer = &GameObject::Create("Dancer")->AddComponent<Animator>();
        dancer->SetRestValue("x", -1.0f);
        director->SetGenericBinding(*builder.AnimationTrackNamed("Target"), dancer);
        AddSegmentedDirector();
    }

    std::vector<float> FadeFrames(int frames) {
        std::vector<float> values;
        for (int i = 0; i < frames; ++i) {
            engine.Step(FadeFrame);
            values.push_back(dancer->Value("x"));
        }
        return values;
    }

    // The node in the clip mixer's place under the `nth` "Target" output (the fade mixer once spliced).
    NodeHandle AboveClipMixer(int nth = 0) {
        auto graph = director->Graph();
        for (int i = 0; i < graph.OutputCount(); ++i) {
            auto output = graph.GetOutput(i);
            // The count goes down only at outputs named "Target", since || skips its right side
            // when the name differs. With nth = 1 the first match is passed over (1 > 0) and the
            // second is taken (0 > 0 is false).
            if (output.ReferenceObject()->Name() != "Target" || nth-- > 0) continue;
            // Without a splice this path ends at the clip mixer itself, so the kind of the node
            // tells whether a fade mixer went in.
            return graph.GetRootNode(0).GetInput(output.SourcePort()).GetInput(0).GetInput(0);
        }
        return {};
    }

    static void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << i;
    }

    // Both clips hold one value from start to end, so in a fade from Low to High x shows the live
    // weight directly: 2.5 means 0.25.
    std::shared_ptr<Platform::Sequence::AnimationClip> low = LinearAnimation("Low", "x", 0.0f, 0.0f, 1.0f);
    std::shared_ptr<Platform::Sequence::AnimationClip> high = LinearAnimation("High", "x", 10.0f, 10.0f, 1.0f);
    Animator* dancer = nullptr;
};

TEST_F(FadeTest, AChangeOfSegmentCrossFadesThePoseOverAFifthOfASecond) {
    StageDancer();
    additional->Play();
    ExpectValues(FadeFrames(2), {0.0f, 0.0f});
    additional->Play("B", true);
    // The first frame still shows the snapshot of Low at full weight. High then gains a quarter
    // each frame and has full weight from the fifth on.
    ExpectValues(FadeFrames(6), {0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 10.0f});
}

TEST_F(FadeTest, AJumpCrossFadesIntoTheNextSegment) {
    SequenceBuilder builder;
    // "Low" plays on past A's end, so it is the clip playing when A jumps to B.
    builder.Segment("A", 0.0, 1.0, Mode::Jump, "B", true).Segment("B", 2.0, 3.0, Mode::None);
    builder.Animation("Target", low, 0.0, 1.5).Animation("Target", high, 2.0, 1.0);
    CreateDirector(builder.Build());
    dancer = &GameObject::Create("Dancer")->AddComponent<Animator>();
    director->SetGenericBinding(*builder.AnimationTrackNamed("Target"), dancer);
    AddSegmentedDirector();
    additional->Play();
    // Time reaches 1.0 after about twenty steps; the limit of 100 ends the loop if it never does.
    for (int i = 0; i < 100 && director->Time() < 1.0; ++i) engine.Step(FadeFrame);
    // The jump frame keeps the weights of before (the snapshot enters at 0); the fade starts in the next.
    ExpectValues(FadeFrames(6), {10.0f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f});
}

TEST_F(FadeTest, ASwitchWithoutFadeSnapsAndEndsAHalfDoneFade) {
    StageDancer();
    additional->Play();
    FadeFrames(2);
    additional->Play("B", false);
    ExpectValues(FadeFrames(1), {10.0f});
    additional->Play("A", true);
    // x runs through 10, 7.5 and 5 here, so the fade is half done when the next Play cuts it off.
    FadeFrames(3);
    additional->Play("B", false);
    // The live track has full weight at once.
    ExpectValues(FadeFrames(2), {10.0f, 10.0f});
}

TEST_F(FadeTest, EnablingAgainReusesTheSpliceAndStillFadesAndFires) {
    StageDancer();
    additional->Play();
    FadeFrames(2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 0) {  // the segmented director alone, then the whole object
            additional->SetEnabled(false);
            additional->SetEnabled(true);
        } else {
            directorObject->SetActive(false);
            directorObject->SetActive(true);
        }
        NodeHandle fadeMixer = AboveClipMixer();
        ASSERT_TRUE(fadeMixer.Is(NodeKind::AnimationMixer));
        // With a second splice, two inputs down would be the clip mixer and not a clip's slot, so
        // this tells one fade mixer from two stacked ones.
        EXPECT_TRUE(fadeMixer.GetInput(0).GetInput(0).Is(NodeKind::ClipSlot))
            << "one fade mixer, right above the clip mixer";

        additional->Play("B", true);
        ExpectValues(FadeFrames(6), {0.0f, 2.5f, 5.0f, 7.5f, 10.0f, 10.0f});
        receiver->Clear();
        additional->Play("A", true);
        ExpectValues(FadeFrames(6), {10.0f, 7.5f, 5.0f, 2.5f, 0.0f, 0.0f});
        EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"EnterA:"}));
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(FadeTest, WithNothingPlayingThePreviousSnapshotFadesOutAgain) {
    SequenceBuilder builder;
    builder.Segment("Silence", 5.0, 6.0, Mode::None);
    StageDancer(builder);
    additional->Play("B", false);
    FadeFrames(2);
    additional->Play("Silence", true);  // snapshot: High
    // The snapshot of High mixes with the rest value of -1, as Silence has no clip. At weight 0.75
    // that is 0.75 x 10 - 0.25 = 7.25, then 4.5, 1.75 and -1.
    ExpectValues(FadeFrames(5), {10.0f, 7.25f, 4.5f, 1.75f, -1.0f});
    additional->Play("Silence", true);  // nothing plays: no new snapshot
    // The old snapshot goes back to full weight and fades out anew; without it x would stay at -1.
    ExpectValues(FadeFrames(2), {10.0f, 7.25f});
}

// Low and Over both play in A, and Over was added later, so it has the higher input. High was
// added last but is not playing when Play is called, so it is passed over.
TEST_F(FadeTest, OfSeveralPlayingClipsTheOneOnTheHighestInputIsCopied) {
    SequenceBuilder builder;
    auto over = LinearAnimation("Over", "x", 4.0f, 4.0f, 1.0f);
    builder.Segment("A", 0.0, 1.0, Mode::None, {}, true).Segment("B", 1.0, 2.0, Mode::None);
    builder.Animation("Target", low, 0.0, 1.0).Animation("Target", over, 0.0, 1.0).Animation("Target", high, 1.0, 1.0);
    CreateDirector(builder.Build());
    dancer = &GameObject::Create("Dancer")->AddComponent<Animator>();
    director->SetGenericBinding(*builder.AnimationTrackNamed("Target"), dancer);
    AddSegmentedDirector();
    additional->Play();
    FadeFrames(2);
    additional->Play("B", true);
    // Input 1 of the fade mixer holds the snapshot, input 0 the live track. No step is needed
    // before this check, because Play itself makes the copy.
    EXPECT_EQ(AboveClipMixer().GetInput(1).GetAnimationClip(), over);
}

TEST_F(FadeTest, OfTwoTargetTracksOnlyTheLastIsDriven) {
    SequenceBuilder builder;
    builder.Segment("A", 0.0, 1.0, Mode::None, {}, true).Segment("B", 1.0, 2.0, Mode::None);
    auto first = builder.AddTrack<AnimationTrack>("Target");
    first->AddClip(std::make_shared<Platform::Sequence::AnimationClipAsset>(low), 0.0, 1.0);
    first->AddClip(std::make_shared<Platform::Sequence::AnimationClipAsset>(high), 1.0, 1.0);
    builder.Animation("Target", low, 0.0, 1.0).Animation("Target", high, 1.0, 1.0);
    CreateDirector(builder.Build());
    auto* other = &GameObject::Create("Other")->AddComponent<Animator>();
    dancer = &GameObject::Create("Dancer")->AddComponent<Animator>();
    // Separate animators tell the two tracks apart: after the same Play, `other` is at High's 10
    // at once while `dancer` still shows the snapshot's 0.
    director->SetGenericBinding(*first, other);
    director->SetGenericBinding(*builder.AnimationTrackNamed("Target"), dancer);
    AddSegmentedDirector();
    additional->Play();
    FadeFrames(1);
    additional->Play("B", true);
    engine.Step(FadeFrame);
    EXPECT_EQ(other->Value("x"), 10.0f) << "the first passes the live track through";
    EXPECT_EQ(dancer->Value("x"), 0.0f);
    EXPECT_TRUE(AboveClipMixer(1).Is(NodeKind::AnimationMixer)) << "it got a fade mixer all the same";
}

// An animation track whose clip mixer is a plain mixer: not what the cross-fade expects.
class OddTrack : public AnimationTrack {
public:
    using AnimationTrack::AnimationTrack;
    NodeHandle CreateMixer(const Platform::Sequence::GraphHandle& graph, Platform::Engine::GameObject&,
                           int inputCount) const override {
        return graph.CreateMixer(inputCount);
    }
};

TEST_F(FadeTest, ASetUpThatFailsLeavesTheGraphAsItWas) {
    SequenceBuilder builder;
    builder.Segment("A", 0.0, 1.0, Mode::None, {}, true).Event("A", 0.0, "Receiver", "EnterA", "");
    builder.AddTrack<OddTrack>("Target")->AddClip(std::make_shared<Platform::Sequence::AnimationClipAsset>(low), 0, 1);
    CreateDirector(builder.Build());
    AddSegmentedDirector();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not an animation mixer"));
    // Mixer is the kind that OddTrack makes, so the track's own node still sits where a fade mixer
    // would have gone.
    EXPECT_TRUE(AboveClipMixer().Is(NodeKind::Mixer)) << "nothing was spliced";
    additional->Play();
    engine.Step(FadeFrame);
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"EnterA:"})) << "segments and triggers work without it";
}

// An animation clip whose node is no animation clip node: the cross-fade cannot copy it.
class UncopyableClip : public Platform::Sequence::AnimationClipAsset {
public:
    using AnimationClipAsset::AnimationClipAsset;
    NodeHandle CreateNode(const Platform::Sequence::GraphHandle& graph, Platform::Engine::GameObject&) const override {
        // A mixer without inputs fills the clip's place in the graph but holds no animation clip
        // to copy.
        return graph.CreateMixer(0);
    }
};

// The first Play to B copies Low, which works, and B's trigger fires. The second finds the
// uncopyable clip playing and throws. This pins the order inside Play: enter the segment,
// cross-fade, re-arm. Re-arming before the fade would bring a second EnterB.
TEST_F(FadeTest, PlayReArmsTheTriggersOnlyAfterTheCrossFadeHasRun) {
    SequenceBuilder builder;
    builder.Segment("A", 0.0, 1.0, Mode::None, {}, true).Segment("B", 1.0, 2.0, Mode::None);
    builder.Event("B", 1.0, "Receiver", "EnterB", "");
    builder.Animation("Target", low, 0.0, 1.0);
    builder.AnimationTrackNamed("Target")->AddClip(std::make_shared<UncopyableClip>(high), 1.0, 1.0);
    CreateDirector(builder.Build());
    dancer = &GameObject::Create("Dancer")->AddComponent<Animator>();
    director->SetGenericBinding(*builder.AnimationTrackNamed("Target"), dancer);
    AddSegmentedDirector();
    director->Evaluate();  // at time 0: only "Low" is playing
    additional->Play();
    FadeFrames(2);
    additional->Play("B", true);
    FadeFrames(2);
    ASSERT_EQ(receiver->Calls(), (std::vector<std::string>{"EnterB:"}));
    EXPECT_THROW(additional->Play("B", true), Platform::Sequence::WrongNodeKindError) << "the playing clip cannot be copied";
    // The frames before had moved the time past 1.0, so exactly 1.0 shows a return to B's start
    // before the throw.
    EXPECT_EQ(director->Time(), 1.0) << "the segment was entered";
    FadeFrames(2);
    EXPECT_EQ(receiver->Calls(), (std::vector<std::string>{"EnterB:"})) << "the failed cross-fade ended Play before the re-arm";
}

}  // namespace
}  // namespace SequenceTests
