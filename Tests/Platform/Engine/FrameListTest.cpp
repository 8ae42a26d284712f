// The per-frame hook lists: order across runs of component types, components
// that leave and rejoin, destruction and growth of the list while it is walked.

#include <algorithm>
#include <stdexcept>

#include "EngineFixture.h"
#include "Platform/Engine/GccFalsePositives.h"

namespace EngineTests {
namespace {

using Journal = std::vector<std::string>;

// Same hooks as Recorder, but another concrete type: its own run in the lists.
class OtherRecorder : public Recorder {};

// Overrides Update privately: the engine cannot name it and calls it virtually.
class HiddenUpdate : public Recorder {
private:
    void Update() override { Note("Update"); }
};

class Flaky : public Recorder {
public:
    bool fail = false;
    void Update() override {
        Recorder::Update();
        if (fail) throw std::runtime_error("flaky update");
    }
};

// Runs an action once, from its Update, in the frame it is armed.
class Actor : public Recorder {
public:
    std::function<void()> action;
    void Update() override {
        Recorder::Update();
        if (auto once = std::exchange(action, nullptr)) once();
    }
};

class FrameListTest : public EngineTest {
protected:
    template <class T = Recorder>
    T& Add(const std::string& tag) {
        T& made = GameObject::Create(tag)->AddComponent<T>();
        Join(made, tag);
        return made;
    }
    void Join(Recorder& recorder, const std::string& tag) {
        recorder.journal = journal;
        recorder.tag = tag;
    }

    // One frame, as "<Update order> | <LateUpdate order>"; other hooks are left out.
    std::string Frame() {
        journal->clear();
        engine.Step(0.25f);
        std::string updates, lateUpdates;
        for (const std::string& entry : *journal) {
            const std::size_t dot = entry.find('.');
            const std::string tag = entry.substr(0, dot), hook = entry.substr(dot + 1);
            if (hook == "Update") updates += (updates.empty() ? "" : " ") + tag;
            if (hook == "LateUpdate") lateUpdates += (lateUpdates.empty() ? "" : " ") + tag;
        }
        return updates + " | " + lateUpdates;
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(FrameListTest, HooksFollowTheOrderComponentsJoinedAcrossTypesAndHowTheyAreCalled) {
    // Direct calls (a, b, f), an inherited override (c), a private override (d)
    // and a factory registered without its type (e) share one list.
    const std::uint64_t token =
        TypeRegistry::Register("FrameListUntyped", [] { return std::unique_ptr<Component>(new Recorder()); });
    Recorder& a = Add("a");
    Recorder& b = Add("b");
    OtherRecorder& c = Add<OtherRecorder>("c");
    HiddenUpdate& d = Add<HiddenUpdate>("d");
    Join(dynamic_cast<Recorder&>(GameObject::Create("e")->AddComponent("FrameListUntyped")), "e");
    Add("f");
    TypeRegistry::Unregister("FrameListUntyped", token);

    EXPECT_EQ(Frame(), "a b c d e f | a b c d e f");
    EXPECT_EQ(Frame(), "a b c d e f | a b c d e f") << "once per frame, Start phase over";

    b.SetEnabled(false);
    EXPECT_EQ(Frame(), "a c d e f | a c d e f");
    b.SetEnabled(true);
    EXPECT_EQ(Frame(), "a c d e f b | a c d e f b") << "a component that comes back joins at the end";
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "b.Start"), 0);

    a.SetEnabled(false);
    c.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(Frame(), "d e f b a | d e f b a");
    c.SetEnabled(true);
    d.gameObject().SetActive(false);
    d.gameObject().SetActive(true);
    EXPECT_EQ(Frame(), "e f b a c d | e f b a c d");
}

TEST_F(FrameListTest, AComponentToggledDuringAnotherUpdateGetsOneUpdatePerFrame) {
    Recorder& before = Add("before");
    Actor& toggler = Add<Actor>("toggler");
    Recorder& after = Add("after");
    Frame();

    toggler.action = [&] {
        for (Recorder* target : {&before, &after}) {
            target->SetEnabled(false);
            target->SetEnabled(true);
        }
    };
    journal->clear();
    engine.Step(0.25f);
    EXPECT_EQ(*journal, (Journal{"before.Update", "toggler.Update", "before.OnDisable", "before.OnEnable",
                                 "after.OnDisable", "after.OnEnable", "toggler.LateUpdate", "before.LateUpdate",
                                 "after.LateUpdate"}))
        << "rejoining during Update waits for the next frame's Update, never runs twice in one";
    EXPECT_EQ(Frame(), "toggler before after | toggler before after");
}

TEST_F(FrameListTest, AComponentDestroyedDuringAnotherUpdateIsSkippedAndTheRestRun) {
    Add("r1");
    Actor& killer = Add<Actor>("killer");
    Ref<GameObject> sameRun = Add<Actor>("sameRun").gameObject();  // the run the killer is in
    Add("r2");
    Ref<OtherRecorder> laterRun = Add<OtherRecorder>("laterRun");
    Add("r3");
    Frame();

    killer.action = [&] {
        DestroyImmediate(sameRun);
        DestroyImmediate(laterRun);
        DestroyImmediate(killer.gameObject());  // itself, from inside its own Update
    };
    journal->clear();
    engine.Step(0.25f);
    EXPECT_EQ(*journal, (Journal{"r1.Update", "killer.Update", "sameRun.OnDisable", "sameRun.OnDestroy",
                                 "laterRun.OnDisable", "laterRun.OnDestroy", "killer.OnDisable", "killer.OnDestroy",
                                 "r2.Update", "r3.Update", "r1.LateUpdate", "r2.LateUpdate", "r3.LateUpdate"}));
    EXPECT_EQ(Frame(), "r1 r2 r3 | r1 r2 r3");
}

TEST_F(FrameListTest, ComponentsThatRejoinDuringARunWaitEvenWhenTheListOutgrowsItsStorage) {
    // Started components that are disabled again, made in small batches so the
    // list never holds many at once; waking them all during a run then grows
    // the list far past anything it held before, moving its storage under the
    // run in progress.
    Actor& waker = Add<Actor>("waker");
    Add<Actor>("w1");
    std::vector<Actor*> sleepers;
    for (int batch = 0; batch < 4; ++batch) {
        RUNTIME_GCC_FALSE_POSITIVE_BEGIN("-Wrestrict")  // GCC bug 105329
        for (int i = 0; i < 32; ++i) sleepers.push_back(&Add<Actor>("s" + std::to_string(sleepers.size())));
        RUNTIME_GCC_FALSE_POSITIVE_END
        Frame();
        for (auto it = sleepers.end() - 32; it != sleepers.end(); ++it) (*it)->SetEnabled(false);
    }
    EXPECT_EQ(Frame(), "waker w1 | waker w1");

    std::string woken;
    for (Actor* sleeper : sleepers) woken += " " + sleeper->tag;
    waker.action = [&] {
        for (Actor* sleeper : sleepers) sleeper->SetEnabled(true);
    };
    EXPECT_EQ(Frame(), "waker w1 | waker w1" + woken) << "LateUpdate had not begun when they came back";
    EXPECT_EQ(Frame(), "waker w1" + woken + " | waker w1" + woken);
}

TEST_F(FrameListTest, AnExceptionInTheMiddleOfARunIsLoggedAndTheRunGoesOn) {
    Add<Flaky>("f1");
    Add<Flaky>("f2").fail = true;
    Add<Flaky>("f3");
    EXPECT_EQ(Frame(), "f1 f2 f3 | f1 f2 f3");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Flaky.Update on 'f2' failed: flaky update"));
    EXPECT_EQ(Frame(), "f1 f2 f3 | f1 f2 f3");
}

}  // namespace
}  // namespace EngineTests
