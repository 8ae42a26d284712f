/*
 * Covers the life of game objects and components: creation, hook order, activation, search,
 * destruction and the engine's own end. Most tests attach a Recorder, step the engine and compare
 * the journal, so the expected lists spell out the exact hook order. The journal is shared through
 * a shared_ptr, which lets it be read after the component that wrote it is gone. Ref values are
 * kept across destruction to check that they turn empty instead of dangling. A journal is often
 * cleared just before the frame of interest, so hooks from the set-up do not count.
 */
#include "EngineFixture.h"

namespace EngineTests {
namespace {

using ObjectTest = EngineTest;
using Journal = std::vector<std::string>;

TEST_F(ObjectTest, DestroyedObjectsReadAsAbsentThroughEveryReference) {
    Ref<GameObject> parent = GameObject::Create("parent");
    Ref<GameObject> child = GameObject::Create("child");
    child->SetParent(parent);
    Ref<Host> component = child->AddComponent<Host>();
    // The base-typed reference and the copy are taken before the destruction, so the checks below
    // cover references that nobody updates by hand.
    Ref<Component> asBase = component;
    const Ref<Host> copy = component;

    DestroyImmediate(parent);

    EXPECT_FALSE(parent);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_FALSE(component) << "components go with their object";
    EXPECT_FALSE(asBase);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_TRUE(copy == nullptr);
    EXPECT_THROW((void)copy->enabled(), MissingReferenceError);
    // Two empty references to the same former component still compare equal, although each also
    // equals nullptr.
    EXPECT_EQ(copy, component) << "identity survives destruction";

    // A new object may take the freed table slot; old references must not see it.
    Ref<GameObject> reuse = GameObject::Create("reuse");
    EXPECT_TRUE(reuse);
    EXPECT_FALSE(parent);
    EXPECT_NE(reuse.InstanceId(), parent.InstanceId());
    EXPECT_FALSE(reuse.As<GameObject>() == nullptr);
    // As gives an empty reference when the object is of another type: a Host seen as a Component
    // is no Recorder, while the line above keeps its match.
    EXPECT_TRUE(Ref<Component>(reuse->AddComponent<Host>()).As<Recorder>() == nullptr);
}

TEST_F(ObjectTest, DestroyIsDeferredToTheEndOfTheFrameAndRunsDisableThenDestroy) {
    Ref<GameObject> object = GameObject::Create("doomed");
    Recorder& recorder = object->AddComponent<Recorder>();
    // A separate shared_ptr keeps the journal alive; recorder itself is a plain reference that
    // must not be used once the object is destroyed.
    auto journal = recorder.journal;
    Ref<Recorder> ref = recorder;

    // Another component destroys it during Update; it still lives through the rest of the frame.
    struct Killer : Component {
        Ref<GameObject> target;
        std::shared_ptr<Journal> journal;
        void Update() override {
            // The target is empty in the first frame, before the test sets it, and reads as empty
            // again once the object has been destroyed.
            if (!target) return;
            Destroy(target);
            journal->push_back(target ? "alive after Destroy" : "gone at once");
        }
    };
    Killer& killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer.journal = journal;
    // This frame uses up the Start hooks, so the journal of the next one holds nothing but the
    // regular hooks and the teardown.
    StepFrames(1);
    journal->clear();
    killer.target = object;
    engine.Step(0.25f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(*journal, (Journal{"r.Update", "alive after Destroy", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(ObjectTest, HooksRunInLifecycleOrderAndFollowTheFrameOrder) {
    Ref<GameObject> object = GameObject::Create("o");
    Recorder& recorder = object->AddComponent<Recorder>();
    auto journal = recorder.journal;
    EXPECT_EQ(*journal, (Journal{"r.Awake", "r.OnEnable"})) << "Awake and OnEnable inside AddComponent";

    engine.AddFrameStage(FrameStage::Sequence, [journal] { journal->push_back("sequence"); });
    engine.AddFrameStage(FrameStage::Render, [journal] { journal->push_back("render"); });
    // The lambda captures nothing and takes the journal as a parameter on purpose. Parameters are
    // copied into the coroutine frame, whereas captures stay in the closure, a temporary that is
    // gone after this statement while the routine lives on.
    recorder.StartRoutine([](std::shared_ptr<Journal> j) -> Routine {
        for (;;) {
            co_await NextFrame{};
            j->push_back("routine");
        }
    }(journal));
    MainThreadQueue::Post([journal] { journal->push_back("queue"); });
    journal->clear();

    engine.Step(0.25f);
    EXPECT_EQ(*journal,
              (Journal{"queue", "r.Start", "r.Update", "routine", "sequence", "r.LateUpdate", "render"}));
    journal->clear();
    engine.Step(0.25f);
    EXPECT_EQ(*journal, (Journal{"r.Update", "routine", "sequence", "r.LateUpdate", "render"})) << "Start once";
    journal->clear();

    DestroyImmediate(object);
    EXPECT_EQ(*journal, (Journal{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(ObjectTest, AComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    struct Spawner : Component {
        std::shared_ptr<Journal> journal;
        bool spawned = false;
        void Update() override {
            // Without this guard every later Update would add another Recorder.
            if (spawned) return;
            spawned = true;
            auto& added = gameObject().AddComponent<Recorder>();
            added.journal = journal;
            added.tag = "late";
        }
    };
    auto& spawner = GameObject::Create("s")->AddComponent<Spawner>();
    spawner.journal = std::make_shared<Journal>();
    // The first step adds the Recorder, the second is its first full frame. Had it joined the
    // first frame in any way, an extra entry would stand ahead of late.Start.
    StepFrames(2);
    // Awake and OnEnable ran inside AddComponent, before the journal was handed over.
    EXPECT_EQ(*spawner.journal, (Journal{"late.Start", "late.Update", "late.LateUpdate"}))
        << "no LateUpdate in the frame it was added: it had not started";
}

TEST_F(ObjectTest, ExceptionsFromHooksAreLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Start() override { throw std::runtime_error("bad start"); }
        void Update() override { throw std::runtime_error("bad update"); }
    };
    GameObject::Create("faulty")->AddComponent<Faulty>();
    Recorder& healthy = GameObject::Create("healthy")->AddComponent<Recorder>();
    healthy.journal->clear();
    engine.AddFrameStage(FrameStage::Render, [] { throw std::runtime_error("bad render"); });
    StepFrames(1);
    EXPECT_EQ(*healthy.journal, (Journal{"r.Start", "r.Update", "r.LateUpdate"}));
    // All three messages come from a single step: a throwing Start does not keep Update of the
    // same component from running in that frame.
    for (const char* message : {"bad start", "bad update", "bad render"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << message;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Faulty.Update on 'faulty'"));
}

TEST_F(ObjectTest, ActivationOfTheHierarchyDrivesEnableAndDisable) {
    Ref<GameObject> root = GameObject::Create("root");
    Ref<GameObject> child = GameObject::Create("child");
    child->SetParent(root);
    Recorder& recorder = child->AddComponent<Recorder>();
    StepFrames(1);
    recorder.journal->clear();

    // The child keeps its own active flag and is inactive only through its parent. The step that
    // follows adds no entry to the journal.
    root->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    StepFrames(1);
    child->SetParent(nullptr);  // leaving the inactive parent re-enables it
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    StepFrames(1);
    // The first OnDisable comes from the root, the first OnEnable from leaving it, and the second
    // pair from SetEnabled. There is no r.Start, since that ran in the step before the journal was
    // cleared.
    EXPECT_EQ(*recorder.journal,
              (Journal{"r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
    EXPECT_THROW(root->SetParent(root), std::invalid_argument);
}

TEST_F(ObjectTest, SearchesSeeLiveActiveObjectsInCreationOrder) {
    Ref<GameObject> first = GameObject::Create("twin");
    Ref<GameObject> hidden = GameObject::Create("hidden");
    Ref<GameObject> second = GameObject::Create("twin");
    Host& a = first->AddComponent<Host>();
    Host& b = hidden->AddComponent<Host>();
    Host& c = second->AddComponent<Host>();
    hidden->SetActive(false);
    second->SetTag("MainCamera");

    EXPECT_EQ(GameObject::Find("twin"), first);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), second);
    EXPECT_EQ(FindObjectsOfType<Host>(), (std::vector<Ref<Host>>{a, c}));
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);

    DestroyImmediate(first);
    EXPECT_EQ(GameObject::Find("twin"), second);
    EXPECT_EQ(FindObjectOfType<Host>(), Ref<Host>(c));
    // The object activated last is listed first, because results follow creation order and not the
    // order of activation.
    hidden->SetActive(true);
    EXPECT_EQ(FindObjectsOfType<Host>(), (std::vector<Ref<Host>>{b, c}));
}

// Uses a plain TEST because the EngineTest fixture would already hold an engine, and a second one
// throws. The log capture is declared ahead of the engines so that it outlives them.
TEST(EngineLifetime, OneEngineAtATimeAndItsEndDestroysEverything) {
    LogCapture log;
    EXPECT_THROW(Engine::Current(), EngineError);
    EXPECT_THROW(GameObject::Create("no engine"), EngineError);

    auto journal = std::make_shared<Journal>();
    auto alive = std::make_shared<int>(0);
    auto op = ManualOperation::Create();
    // The routine's frame holds its own copies of both pointers, and the LifeProbe in it raises
    // the counter until that frame is destroyed.
    auto holdRequest = [](std::shared_ptr<int> counter, std::shared_ptr<ManualOperation> awaited) -> Routine {
        LifeProbe request(counter);
        co_await awaited;
    };
    Ref<GameObject> object;
    {
        Engine engine;
        EXPECT_EQ(&Engine::Current(), &engine);
        EXPECT_THROW(Engine second, EngineError);
        object = GameObject::Create("o");
        Recorder& recorder = object->AddComponent<Recorder>();
        recorder.journal = journal;
        recorder.StartRoutine(holdRequest(alive, op));
        engine.Step(0.25f);
        // What the journal holds after the closing brace was therefore written by the engine's
        // destructor.
        journal->clear();
    }
    EXPECT_EQ(*journal, (Journal{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(*alive, 0) << "the routine's frame went with the engine";
    op->Succeed();  // a completion after the engine is gone reaches nobody
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
    EXPECT_FALSE(object);

    Engine next;  // a later engine starts empty; old references stay absent
    EXPECT_FALSE(object);
    EXPECT_EQ(next.FrameCount(), 0u);
}

TEST_F(ObjectTest, EditModeGivesHooksOnlyToComponentsThatRunInEditMode) {
    struct Always : Recorder {
        bool RunInEditMode() const override { return true; }
    };
    engine.SetPlaying(false);
    EXPECT_FALSE(engine.IsPlaying());
    Ref<GameObject> object = GameObject::Create("o");
    Recorder& playOnly = object->AddComponent<Recorder>();
    Always& always = object->AddComponent<Always>();
    // The component's own Awake and OnEnable went to its original journal inside AddComponent,
    // which is why the list below starts with a.Start.
    always.journal = playOnly.journal;
    always.tag = "a";
    StepFrames(1);
    EXPECT_EQ(*playOnly.journal, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));

    playOnly.journal->clear();
    engine.SetPlaying(true);
    StepFrames(1);
    // The play-only component gets its held-back Awake and OnEnable now. It joins the frame lists
    // at that point, so it updates after the other one although it was added first; the other does
    // not start a second time.
    EXPECT_EQ(*playOnly.journal, (Journal{"r.Awake", "r.OnEnable", "r.Start", "a.Update", "r.Update",
                                          "a.LateUpdate", "r.LateUpdate"}));
}

}  // namespace
}  // namespace EngineTests
