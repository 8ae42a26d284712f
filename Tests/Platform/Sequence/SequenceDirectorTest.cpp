/*
 * Drives SequenceDirector through whole playbacks: wrap modes, easing, bindings, failures and
 * exposed references. A test builds an asset, hands it to MakeDirector, binds an Animator where
 * the track needs one, calls Play and then moves time with engine.Step or with SetTime and
 * Evaluate. The Level types form a small custom track: LevelClip puts a level into the graph,
 * LevelMixer sums the weighted levels into the bound Animator, and LevelTrack shares a call
 * journal with its mixer so that the test can read it afterwards.
 */
#include <gtest/gtest.h>

#include "Platform/Engine/EngineCore.h"
#include "Platform/Sequence/AnimationClipAsset.h"
#include "Platform/Sequence/Animator.h"
#include "Platform/Sequence/EvaluationGraph.h"
#include "Platform/Sequence/SequenceDirector.h"
#include "Platform/Sequence/SequenceError.h"
#include "Tests/Support/SequenceBuilder.h"

namespace SequencePlayerTests {
namespace {

using namespace Platform::Engine;
using namespace Platform::Sequence;
using TestSupport::LinearAnimation;
using TestSupport::SequenceBuilder;

// Clip parameters and a mixer that blends them into its bound Animator, with a journal.
struct LevelBehaviour : SequenceBehaviour {
    float level = 0.0f;
};

struct LevelMixer : SequenceBehaviour {
    std::shared_ptr<std::vector<std::string>>* journal = nullptr;
    // Held by pointer so that a mixer and its track write and read one list; LevelTrack replaces
    // this one with its own.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    void ProcessFrame(const NodeHandle& node, const FrameData&, Object* bound) override {
        float sum = 0.0f;
        for (int i = 0; i < node.InputCount(); ++i) {
            // A port with no valid node, or one whose node yields no LevelBehaviour, adds nothing
            // to the sum.
            if (auto* clip = node.GetInput(i).IsValid() ? node.GetInput(i).GetBehaviour<LevelBehaviour>() : nullptr) {
                sum += clip->level * node.GetInputWeight(i);
            }
        }
        // The cast gives null when nothing is bound or the object is no Animator; the frame is
        // still journaled then.
        if (auto* animator = dynamic_cast<Animator*>(bound)) animator->ApplyPose({{"level", sum}});
        calls->push_back("frame");
    }
    void OnNodeDestroy(const NodeHandle&) override { calls->push_back("destroyed"); }
};

struct LevelClip : ClipAsset {
    LevelBehaviour properties;
    ClipCapabilities Capabilities() const override { return ClipCapabilities::Blending; }
    NodeHandle CreateNode(const GraphHandle& graph, GameObject&) const override {
        return graph.CreateScriptNode(properties);
    }
};

struct LevelTrack : TrackOf<LevelClip> {
    using TrackOf::TrackOf;
    // Belongs to the track, so the entries outlive the mixer and "destroyed" can still be read
    // after the director has stopped.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    bool fail = false;
    bool AcceptsBinding(const Object& object) const override { return dynamic_cast<const Animator*>(&object); }
    NodeHandle CreateMixer(const GraphHandle& graph, GameObject&, int inputs) const override {
        LevelMixer mixer;
        mixer.calls = calls;
        // Thrown before the mixer node exists, which leaves Play in the middle of building its
        // graph.
        if (fail) throw std::runtime_error("mixer refused");
        return graph.CreateScriptNode(mixer, inputs);
    }
};

class DirectorTest : public ::testing::Test {
protected:
    SequenceDirector& MakeDirector(std::shared_ptr<DirectorAsset> asset) {
        auto& director = GameObject::Create("Director")->AddComponent<SequenceDirector>();
        // Switched off so that playback begins with the test's own Play call, after bindings and
        // wrap mode are set.
        director.SetPlayOnAwake(false);
        director.SetAsset(std::move(asset));
        return director;
    }

    // Declared before the engine and therefore destroyed after it, so the capture covers the
    // engine's whole life.
    LogCapture log;
    Engine engine;
};

TEST_F(DirectorTest, WrapModesAtTheEndOfTheSequence) {
    const struct {
        DirectorWrapMode mode;
        double time;
        PlayState state;
        bool graph;
    } cases[] = {
        {DirectorWrapMode::Hold, 1.0, PlayState::Playing, true},
        {DirectorWrapMode::Loop, 0.25, PlayState::Playing, true},
        {DirectorWrapMode::None, 0.0, PlayState::Paused, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& director = MakeDirector(SequenceBuilder().Segment("A", 0.0, 1.0, SequenceBuilder::Mode::None).Build());
        director.SetWrapMode(c.mode);
        director.Play();
        // Five steps of 0.25 reach 1.25 on a sequence 1.0 long. Hold stays at 1.0, Loop wraps to
        // 1.25 - 1.0 = 0.25, and None stops, which resets the time and drops the graph.
        for (int i = 0; i < 5; ++i) engine.Step(0.25f);
        EXPECT_EQ(director.Time(), c.time);
        EXPECT_EQ(director.State(), c.state);
        EXPECT_EQ(director.Graph().IsValid(), c.graph);
    }
}

TEST_F(DirectorTest, ClipsEaseInAndOutAndAnimatePosesThroughTheTrack) {
    SequenceBuilder builder;
    // The clip runs from 1.0 to 3.0 with half a second of easing at each end, and its angle grows
    // by 40 per second. At 1.25 it is 0.25 into the clip: angle 10, weight 0.25 / 0.5 = 0.5. At
    // 2.75 the angle is 70 and the weight is 0.5 again, with 0.25 left to the end.
    builder.Animation("Arm", LinearAnimation("Raise", "angle", 0.0f, 80.0f, 2.0f), 1.0, 2.0, 0.5, 0.5);
    auto& director = MakeDirector(builder.Build());
    auto& arm = GameObject::Create("Arm")->AddComponent<Animator>();
    // The eased part blends towards this rest value; with zero the expected result is simply angle
    // times weight.
    arm.SetRestValue("angle", 0.0f);
    director.SetGenericBinding(*builder.AnimationTrackNamed("Arm"), &arm);
    director.Play();
    const struct {
        double time;
        float angle;
    } expected[] = {{0.5, 0.0f}, {1.25, 10.0f * 0.5f}, {2.0, 40.0f}, {2.75, 70.0f * 0.5f}, {3.0, 0.0f}};  // eased out to nothing at its end
    for (const auto& e : expected) {
        director.SetTime(e.time);
        director.Evaluate();
        EXPECT_FLOAT_EQ(arm.Value("angle"), e.angle) << e.time;
    }
}

TEST_F(DirectorTest, MixersGetTheirBindingEveryFrameAndHearOfTheirEnd) {
    auto asset = std::make_shared<SequenceAsset>();
    auto track = asset->CreateTrack<LevelTrack>("Levels");
    auto loud = std::make_shared<LevelClip>();
    loud->properties.level = 8.0f;
    // After one step of 0.5 the ease-in of 1.0 is half done, so the meter shows 8.0 * 0.5 = 4.0.
    track->AddClip(loud, 0.0, 2.0).easeInDuration = 1.0;
    auto& director = MakeDirector(asset);
    auto& meter = GameObject::Create("Meter")->AddComponent<Animator>();
    director.SetGenericBinding(*track, &meter);
    director.Play();
    engine.Step(0.5f);
    EXPECT_EQ(meter.Value("level"), 4.0f);
    // Comparing the whole list shows that Play and one step together process exactly one frame.
    EXPECT_EQ(*track->calls, (std::vector<std::string>{"frame"}));
    director.Stop();
    EXPECT_EQ(track->calls->back(), "destroyed");
    // A director is no Animator, so the track's AcceptsBinding turns it down.
    EXPECT_THROW(director.SetGenericBinding(*track, &director), std::invalid_argument);
}

TEST_F(DirectorTest, OneFailingDirectorDoesNotStopTheOthers) {
    auto failing = std::make_shared<SequenceAsset>();
    // The track has no clips, yet Play still asks it for a mixer and so meets the exception.
    failing->CreateTrack<LevelTrack>("Broken")->fail = true;
    auto& broken = MakeDirector(failing);
    EXPECT_THROW(broken.Play(), std::runtime_error);
    EXPECT_FALSE(broken.Graph().IsValid()) << "nothing half built";

    // A behaviour that throws while evaluating.
    struct Thrower : SequenceBehaviour {
        void ProcessFrame(const NodeHandle&, const FrameData&, Object*) override { throw std::runtime_error("boom"); }
    };
    struct ThrowerClip : ClipAsset {
        NodeHandle CreateNode(const GraphHandle& graph, GameObject&) const override {
            return graph.CreateScriptNode(Thrower{});
        }
    };
    struct ThrowerTrack : TrackOf<ThrowerClip> {
        using TrackOf::TrackOf;
    };
    auto throwing = std::make_shared<SequenceAsset>();
    // The clip covers 0.0 to 5.0, so the throwing behaviour is active at the step to 0.5.
    throwing->CreateTrack<ThrowerTrack>("T")->AddClip(std::make_shared<ThrowerClip>(), 0.0, 5.0);
    auto& first = MakeDirector(throwing);
    auto& second = MakeDirector(SequenceBuilder().Segment("A", 0.0, 5.0, SequenceBuilder::Mode::None).Build());
    first.Play();
    second.Play();
    engine.Step(0.5f);
    // An exception from Play reaches the caller, but one raised during an engine step is logged
    // with the object's name, and the other director still advances.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SequenceDirector] evaluation on 'Director' failed: boom"));
    EXPECT_EQ(second.Time(), 0.5);
}

TEST_F(DirectorTest, ExposedReferencesResolveThroughTheTableOrTheirDefault) {
    auto& director = MakeDirector(std::make_shared<SequenceAsset>());
    auto fallback = GameObject::Create("Fallback");
    auto chosen = GameObject::Create("Chosen");
    ExposedReference<GameObject> reference{"Slot", fallback.Get()};
    EXPECT_EQ(reference.Resolve(&director), fallback.Get());
    director.SetReferenceValue("Slot", chosen.Get());
    EXPECT_EQ(reference.Resolve(&director), chosen.Get());
    // The entry for "Slot" stays in the table after its object is gone, so the reference gives
    // null and does not go back to the fallback.
    DestroyImmediate(chosen);
    EXPECT_EQ(reference.Resolve(&director), nullptr) << "a name set to an object that is gone resolves to nothing";
}

}  // namespace
}  // namespace SequencePlayerTests
