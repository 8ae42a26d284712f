/*
 * Checks how delegates identify, call and remove their handlers. An entry is a target plus a
 * method, so removal works with a freshly built pair, while a callable has to be removed through
 * the handler that was added. The small types at the top supply targets that write to a journal or
 * a counter, or that have several base classes. The last test runs LockedDelegate from several
 * threads at once.
 */
#include <atomic>
#include <thread>

#include "EngineFixture.h"

namespace EngineTests {
namespace {

struct Listener {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Needed by Once alone, which removes itself through it; listeners that use the other methods
    // leave it null.
    Delegate<void(int)>* source = nullptr;

    void Heard(int value) { journal->push_back(name + " heard " + std::to_string(value)); }
    void Other(int value) { journal->push_back(name + " other " + std::to_string(value)); }
    void Once(int value) {
        journal->push_back(name + " once " + std::to_string(value));
        source->Remove(this, &Listener::Once);
    }
};

struct Base {
    virtual ~Base() = default;
    void Ping(int) {}
};
struct Derived : Base {};
// Being the first base of Both, with data of its own, it pushes the Base part away from the start
// of the object. A Base pointer and a Both pointer to the same object then hold different
// addresses, which a plain address comparison would take for two targets.
struct Second {
    virtual ~Second() = default;
    char padding[8]{};
};
struct Both : Second, Base {};

int freeCalls = 0;
void FreeHandler(int) { ++freeCalls; }

TEST(DelegateTest, EntriesCompareByTargetAndMethod) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    Delegate<void(int)> event;
    event.Add(&a, &Listener::Heard);
    event.Add(&b, &Listener::Heard);
    event.Add(&a, &Listener::Other);

    EXPECT_TRUE(event.Contains({&a, &Listener::Heard}));
    EXPECT_FALSE(event.Contains({&b, &Listener::Other}));  // same method, other object
    EXPECT_FALSE(event.Remove(&b, &Listener::Other));
    EXPECT_TRUE(event.Remove(&a, &Listener::Heard));  // a fresh pair equal to the subscribed one
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b heard 1", "a other 1"}));

    const auto handlers = event.Handlers();
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers[0].Target(), &b);
    // The method part compares equal although this handler is bound to b and the stored one to a,
    // so it does not depend on the target.
    EXPECT_EQ(handlers[1].Method(), (Delegate<void(int)>::Handler{&b, &Listener::Other}.Method()));
}

TEST(DelegateTest, IdentityHoldsThroughBasesAndFreeFunctionsAndCallables) {
    Both both;
    Delegate<void(int)> event;
    // The same object bound through two of its static types is one target.
    event.Add(static_cast<Base*>(&both), &Base::Ping);
    EXPECT_TRUE(event.Contains({&both, &Base::Ping}));
    Derived derived;
    EXPECT_FALSE(event.Contains({&derived, &Base::Ping}));

    event.Add(&FreeHandler);
    EXPECT_EQ(event.Handlers().back().Target(), nullptr);
    // The handler is kept in a variable because removal needs this same one: another callable,
    // even with the same signature, is not equal to it.
    auto lambda = Delegate<void(int)>::Handler::FromCallable([](int) { ++freeCalls; });
    event += lambda;
    EXPECT_FALSE(event.Contains(Delegate<void(int)>::Handler::FromCallable([](int) {})));
    freeCalls = 0;
    event(3);
    // One call from FreeHandler and one from the lambda; Ping is called too but counts nothing.
    EXPECT_EQ(freeCalls, 2);
    event -= lambda;
    event -= &FreeHandler;
    EXPECT_EQ(event.Count(), 1u);
}

TEST(DelegateTest, AHandlerMayUnsubscribeItselfWhileTheListRuns) {
    std::vector<std::string> journal;
    Delegate<void(int)> event;
    Listener once{&journal, "once", &event};
    Listener after{&journal, "after"};
    // Added first, so the list shrinks before the second handler has had its turn. That handler
    // must still hear 1, neither skipped nor called twice.
    event.Add(&once, &Listener::Once);
    event.Add(&after, &Listener::Heard);
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"once once 1", "after heard 1", "after heard 2"}));
}

TEST(DelegateTest, DuplicatesAreKeptAndRemovedOneAtATime) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Delegate<void(int)> event;
    event.Add(&a, &Listener::Heard);
    event.Add(&a, &Listener::Heard);
    event.Invoke(1);
    // Takes out one of the two equal entries, so the next Invoke is heard once.
    EXPECT_TRUE(event.Remove(&a, &Listener::Heard));
    event.Invoke(2);
    EXPECT_TRUE(event.Remove(&a, &Listener::Heard));
    EXPECT_TRUE(event.Empty());
    event.Invoke(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a heard 1", "a heard 1", "a heard 2"}));
}

// The counter is atomic because several threads may call Hit on the same object at once. Relaxed
// order is enough, as the totals are read after the threads are joined.
struct Tally {
    std::atomic<int> calls{0};
    void Hit(int) { calls.fetch_add(1, std::memory_order_relaxed); }
};

TEST(LockedDelegateTest, EightThreadsSubscribeInvokeAndUnsubscribe) {
    LockedDelegate<void(int)> event;
    Tally permanent;
    event.Add(&permanent, &Tally::Hit);
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    // Sized once and never grown, so the addresses given to the delegate stay valid while the
    // threads run.
    std::vector<Tally> own(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                event.Add(&own[static_cast<std::size_t>(t)], &Tally::Hit);
                event.Invoke(i);
                EXPECT_TRUE(event.Remove(&own[static_cast<std::size_t>(t)], &Tally::Hit));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // The permanent handler stays subscribed throughout, so each Invoke hits it exactly once: 8 *
    // 2000 = 16000.
    EXPECT_EQ(permanent.calls.load(), kThreads * kRounds);
    // A lower bound, since another thread's Invoke may also reach this handler while it is
    // subscribed.
    for (const auto& tally : own) EXPECT_GE(tally.calls.load(), kRounds);  // its own handler was always in
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace EngineTests
