/*
 * Exercises calls made by method name, both delayed ones through Invoke and immediate ones through
 * SendMessage. Listener registers its handlers in Awake, which AddComponent runs, so a test can
 * address them as soon as it holds the component. Each recording handler writes its name, text and
 * the game time into calls, and the tests compare that list after stepping the engine. Failures
 * are looked for in the captured log, because neither path lets a handler's exception reach the
 * caller.
 */
#include "EngineFixture.h"

namespace EngineTests {
namespace {

using MessagingTest = EngineTest;

// Records each call of its registered methods with the game time.
class Listener : public Component {
public:
    std::vector<std::string> calls;

    void Awake() override {
        for (const char* name : {"Ping", "Restore", "OnPhoneCallBegan"}) {
            // The closure copies a pointer to a string literal, which stays valid for the whole
            // program. std::to_string prints six decimals, so a call at half a second ends in
            // @0.500000.
            RegisterMethod(name, [this, name](const std::string& text) {
                calls.push_back(std::string(name) + "(" + text + ")@" + std::to_string(Engine::Current().Time()));
            });
        }
        RegisterMethod("Explode", [](const std::string&) { throw std::runtime_error("method exploded"); });
    }
};

TEST_F(MessagingTest, InvokeFiresOnTheGameClockAndCancelInvokeDropsIt) {
    Listener& listener = GameObject::Create("l")->AddComponent<Listener>();
    listener.Invoke("Ping", 0.5);
    EXPECT_TRUE(listener.IsInvoking("Ping"));
    engine.Step(0.25f);
    EXPECT_TRUE(listener.calls.empty());
    engine.Step(0.25f);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"Ping()@0.500000"});
    EXPECT_FALSE(listener.IsInvoking("Ping"));

    // Cancel and schedule again: one call, half a second after the last scheduling.
    listener.calls.clear();
    listener.Invoke("Restore", 0.5);
    engine.Step(0.25f);
    listener.CancelInvoke("Restore");
    listener.Invoke("Restore", 0.5);
    listener.Invoke("Ping", 0.0);
    // Both calls are scheduled at 0.75 s. Ping has no delay but still waits for the next step, at
    // 1.0; Restore is due at 1.25. The cancelled Restore would have been due at 1.0, so its
    // absence there shows that the cancel worked.
    for (int i = 0; i < 4; ++i) engine.Step(0.25f);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"Ping()@1.000000", "Restore()@1.250000"}));

    listener.Invoke("Ping", 0.25);
    listener.CancelInvoke();
    EXPECT_FALSE(listener.IsInvoking());
    engine.Step(0.25f);
    EXPECT_EQ(listener.calls.size(), 2u);
}

TEST_F(MessagingTest, InvokeOfAGoneComponentOrAMissingMethodDoesNothingHarmful) {
    Listener& gone = GameObject::Create("gone")->AddComponent<Listener>();
    gone.Invoke("Ping", 0.25);
    DestroyImmediate(gone.gameObject());
    Listener& live = GameObject::Create("live")->AddComponent<Listener>();
    live.Invoke("NoSuchMethod", 0.25);
    live.Invoke("Explode", 0.25);
    live.SetEnabled(false);
    live.Invoke("Ping", 0.25);  // delayed calls do not depend on the enabled flag
    // The three calls on live fall due together at 0.25 s. Ping was scheduled after Explode, so
    // its arrival shows that a throwing method does not hold up the calls behind it; the second
    // step shows that nothing fires twice.
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchMethod"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "method exploded"));
    EXPECT_EQ(live.calls, std::vector<std::string>{"Ping()@0.250000"});
}

TEST_F(MessagingTest, SendMessageReachesTheFirstActiveObjectOfThatName) {
    Ref<GameObject> first = GameObject::Create("AudioInterruptionListener");
    Ref<GameObject> second = GameObject::Create("AudioInterruptionListener");
    Listener& a = first->AddComponent<Listener>();
    Listener& b = second->AddComponent<Listener>();

    EXPECT_TRUE(SendMessage("AudioInterruptionListener", "OnPhoneCallBegan", "call"));
    EXPECT_EQ(a.calls, std::vector<std::string>{"OnPhoneCallBegan(call)@0.000000"});
    EXPECT_TRUE(b.calls.empty());

    // With the first holder of the name inactive, the same name now resolves to the second object.
    first->SetActive(false);
    EXPECT_TRUE(SendMessage("AudioInterruptionListener", "Ping", ""));
    EXPECT_EQ(b.calls.size(), 1u);

    EXPECT_TRUE(SendMessage("AudioInterruptionListener", "Explode", "")) << "delivered, the failure is logged";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "method exploded"));

    log.Clear();
    EXPECT_FALSE(SendMessage("Nobody", "Ping", ""));
    EXPECT_FALSE(SendMessage("AudioInterruptionListener", "NoSuchMethod", ""));
    // One warning is for the unknown object, the other for the unknown method on an object that
    // exists.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace EngineTests
