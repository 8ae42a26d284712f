/*
 * Checks the graph's handles, its connection rules and the way time flows from the root down to
 * the leaves. GraphTest gives each test a fresh graph and a GraphHandle to it. Nodes are made
 * through that handle, except the root, which the graph itself creates and registers. Clip nodes
 * carry a null clip, since these tests look at links, weights and clocks, not at poses.
 */
#include <gtest/gtest.h>

#include "Platform/Engine/EngineCore.h"
#include "Platform/Sequence/AnimationClip.h"
#include "Platform/Sequence/EvaluationGraph.h"
#include "Platform/Sequence/SequenceError.h"

namespace SequencePlayerTests {
namespace {

using namespace Platform::Sequence;

class GraphTest : public ::testing::Test {
protected:
    std::shared_ptr<EvaluationGraph> graph = EvaluationGraph::Create(nullptr);
    GraphHandle handle = graph->Handle();
};

TEST_F(GraphTest, HandlesBecomeInvalidWithTheirNodeOrGraphAndNeverReachASuccessor) {
    NodeHandle mixer = handle.CreateMixer(2);
    NodeHandle first = handle.CreateMixer(0);
    EXPECT_TRUE(first.IsValid());
    first.Destroy();
    EXPECT_FALSE(first.IsValid());
    EXPECT_THROW(first.Speed(), InvalidHandleError);

    NodeHandle reuser = handle.CreateMixer(0);  // takes the freed slot
    EXPECT_TRUE(reuser.IsValid());
    EXPECT_FALSE(first.IsValid()) << "a new generation in the same slot";
    EXPECT_FALSE(first == reuser);

    EXPECT_TRUE(NodeHandle::Null().IsNull());
    EXPECT_FALSE(NodeHandle::Null().IsValid());
    EXPECT_THROW(NodeHandle::Null().Kind(), InvalidHandleError);

    // The fixture holds a shared pointer to the graph, so dropping it here also shows that a
    // handle does not keep the graph alive.
    graph->DestroyAll();
    graph.reset();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(mixer.IsValid());
    EXPECT_THROW(handle.CreateMixer(1), InvalidHandleError);
}

TEST_F(GraphTest, ConnectionsAreCheckedAndWeightsBelongToThePort) {
    NodeHandle mixer = handle.CreateAnimationMixer(2);
    NodeHandle a = handle.CreateAnimationClipNode(nullptr);
    NodeHandle b = handle.CreateAnimationClipNode(nullptr);
    handle.Connect(a, 0, mixer, 0);
    mixer.SetInputWeight(0, 0.75f);
    EXPECT_THROW(handle.Connect(a, 0, mixer, 1), GraphConnectionError) << "an output connects once";
    EXPECT_THROW(handle.Connect(b, 0, mixer, 0), GraphConnectionError) << "an input holds one node";
    // Ports count from zero, so a mixer with two inputs has no port 2.
    EXPECT_THROW(handle.Connect(b, 0, mixer, 2), GraphConnectionError);
    EXPECT_THROW(handle.Connect(mixer, 0, mixer, 1), GraphConnectionError) << "no cycles";

    mixer.DisconnectInput(0);
    EXPECT_TRUE(mixer.GetInput(0).IsNull());
    EXPECT_TRUE(a.GetOutput().IsNull());
    // Port 0 still has the 0.75 set while a was connected, so b takes over that weight without a
    // new SetInputWeight call.
    handle.Connect(b, 0, mixer, 0);
    EXPECT_EQ(mixer.GetInputWeight(0), 0.75f);
    EXPECT_EQ(mixer.GetInput(0), b);

    b.Destroy();
    EXPECT_TRUE(mixer.GetInput(0).IsNull()) << "destroying a node disconnects it";
    EXPECT_THROW(mixer.GetAnimationClip(), WrongNodeKindError);
}

TEST_F(GraphTest, PlayingNodesAdvanceByTheSpeedsAboveThem) {
    NodeHandle root = graph->CreateNode(NodeKind::Root, 1);
    graph->AddRoot(root);
    NodeHandle mixer = handle.CreateAnimationMixer(2);
    NodeHandle playing = handle.CreateAnimationClipNode(nullptr);
    NodeHandle paused = handle.CreateAnimationClipNode(nullptr);
    handle.Connect(mixer, 0, root, 0);
    handle.Connect(playing, 0, mixer, 0);
    handle.Connect(paused, 0, mixer, 1);
    paused.Pause();
    root.SetSpeed(0.5);
    mixer.SetSpeed(4.0);
    root.SetTime(3.0);
    // The step is scaled by each speed on the way down: 0.25 * 0.5 * 4.0 = 0.5 for the playing
    // clip. All of these are exact in binary, so plain equality works.
    graph->Evaluate(3.0, 10.0, 0.25f);
    EXPECT_EQ(playing.Time(), 0.5);
    EXPECT_EQ(paused.Time(), 0.0);
    EXPECT_EQ(root.Time(), 3.0) << "the root keeps the director's time";
}

}  // namespace
}  // namespace SequencePlayerTests
