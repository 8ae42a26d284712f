// The network monitor: its wake, the reactions of a check to every change of
// reachability (lines and events in one recorded order), its events' handler
// lists, and the fresh monitor that follows a destroyed one.

#include <atomic>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/App/Application.h"
#include "Platform/App/Permissions.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Log.h"
#include "Scripts/Base/Tool/NetworkMonitor.h"

using Platform::App::Application;
using Platform::App::Permissions;
using Platform::App::ReachabilitySetting;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::Log;
using Platform::Engine::LogLevel;
using Platform::Engine::Ref;
using Reachability = NetworkMonitor::Reachability;

namespace {

constexpr Reachability None = Reachability::NotReachable;
constexpr Reachability Carrier = Reachability::ReachableViaCarrierDataNetwork;
constexpr Reachability Lan = Reachability::ReachableViaLocalAreaNetwork;

// Changes what the next reading will find; a living monitor notices nothing until ManualCheck().
void SetReachability(Reachability reachability) {
    // Starts from the current profile, because SetProfile() takes a whole profile and a fresh one
    // would lose the other settings.
    auto profile = Application::Profile();
    profile.reachability = reachability == None      ? ReachabilitySetting::None
                           : reachability == Carrier ? ReachabilitySetting::Carrier
                                                     : ReachabilitySetting::Lan;
    Application::SetProfile(profile);
}

// The first call in a running engine creates and wakes the monitor, so whatever its wake reads has
// to be set up earlier. Later calls return the same one until it is destroyed.
Ref<NetworkMonitor> Monitor() { return SingletonComponent<NetworkMonitor>::Instance(); }

// Records the monitor's information lines and the events raised, in one order.
class NetworkMonitorTest : public ::testing::Test {
protected:
    NetworkMonitorTest() {
        Permissions::Reset();
        // The sink captures this fixture, and the one it replaces is kept for the destructor to
        // put back. Lines of other levels are dropped, so the expected lists hold information
        // lines alone.
        previousSink_ = Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Info) record_.push_back("line: " + std::string(text));
        });
    }
    ~NetworkMonitorTest() override {
        // Runs before record_ is destroyed, so no later log line can reach a vector that is gone.
        Log::SetSink(previousSink_);
        Application::ResetProfile();
        Permissions::Reset();
    }

    // Adds its handlers after those already subscribed. Since handlers run in subscription order,
    // the place of this call in a test decides what gets recorded.
    void RecordEvents(NetworkMonitor& monitor) {
        monitor.OnNetworkTypeChanged.Add([this](bool wifi) {
            record_.push_back(std::string("event: OnNetworkTypeChanged(") + (wifi ? "true" : "false") + ")");
        });
        monitor.OnWifiConnected.Add([this] { record_.push_back("event: OnWifiConnected"); });
        monitor.OnWifiDisconnected.Add([this] { record_.push_back("event: OnWifiDisconnected"); });
    }

    std::vector<std::string> record_;
    Log::Sink previousSink_;
};

// ---- the reactions of one check ----

struct Transition {
    // Becomes part of the generated test name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    Reachability from;
    Reachability to;
    // The complete record of the check in order; an empty list means the check must stay silent.
    std::vector<std::string> expected;
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter
// in messages instead of dumping its bytes.
void PrintTo(const Transition& transition, std::ostream* out) { *out << transition.name; }

class NetworkMonitorTransitionTest : public NetworkMonitorTest,
                                     public ::testing::WithParamInterface<Transition> {};

TEST_P(NetworkMonitorTransitionTest, CheckReportsTheChange) {
    const Transition& transition = GetParam();
    Engine engine;
    // Set before the monitor exists, so that its wake reads the starting state.
    SetReachability(transition.from);
    Ref<NetworkMonitor> monitor = Monitor();
    ASSERT_TRUE(monitor);
    RecordEvents(*monitor);
    // Drops the line written at wake, leaving just what the check itself produces.
    record_.clear();

    SetReachability(transition.to);
    monitor->ManualCheck();

    // The whole record is compared, so an extra, missing or reordered entry fails as well.
    EXPECT_EQ(record_, transition.expected);
    EXPECT_EQ(monitor->NetworkReachability(), transition.to);
    EXPECT_EQ(monitor->IsConnected(), transition.to != None);
    EXPECT_EQ(monitor->IsWifi(), transition.to == Lan);
    EXPECT_EQ(monitor->CheckIfWifi(), transition.to == Lan);
}

// Connection lines come before any Wi-Fi entry, so a move from None to Lan expects this line and
// then the three entries of ToWifi.
const std::string Connected = "line: Connection status changed: Connected";
const std::string Disconnected = "line: Connection status changed: Disconnected";
// The general event comes first, then the specific one, and the log line follows once the handlers
// have returned.
const std::string ToWifi[] = {"event: OnNetworkTypeChanged(true)", "event: OnWifiConnected",
                              "line: Network type changed to WIFI"};
const std::string FromWifi[] = {"event: OnNetworkTypeChanged(false)", "event: OnWifiDisconnected",
                                "line: Network type changed to non-WIFI"};

// Covers all nine pairs of the three states. None to Carrier changes the connection but not Wi-Fi
// and gives one line; Carrier to Lan changes Wi-Fi but not the connection and gives three entries;
// None to Lan changes both and gives four.
INSTANTIATE_TEST_SUITE_P(
    Table, NetworkMonitorTransitionTest,
    ::testing::Values(
        Transition{"NoneToCarrier", None, Carrier, {Connected}},
        Transition{"CarrierToNone", Carrier, None, {Disconnected}},
        Transition{"NoneToLan", None, Lan, {Connected, ToWifi[0], ToWifi[1], ToWifi[2]}},
        Transition{"LanToNone", Lan, None, {Disconnected, FromWifi[0], FromWifi[1], FromWifi[2]}},
        Transition{"CarrierToLan", Carrier, Lan, {ToWifi[0], ToWifi[1], ToWifi[2]}},
        Transition{"LanToCarrier", Lan, Carrier, {FromWifi[0], FromWifi[1], FromWifi[2]}},
        Transition{"NoneUnchanged", None, None, {}},
        Transition{"CarrierUnchanged", Carrier, Carrier, {}},
        Transition{"LanUnchanged", Lan, Lan, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- wake ----

TEST_F(NetworkMonitorTest, WakeAsksForMissingLocationPermissionsThenReadsAndWritesItsLine) {
    const std::string fine = NetworkMonitor::FineLocationPermission;
    const std::string coarse = NetworkMonitor::CoarseLocationPermission;
    struct Case {
        std::vector<std::string> granted;
        std::vector<std::string> requested;
    };
    // Each row grants one subset of the two permissions and expects requests for the rest, the
    // fine one ahead of the coarse one when both are missing.
    const Case cases[] = {
        {{}, {fine, coarse}},
        {{fine}, {coarse}},
        {{coarse}, {fine}},
        {{fine, coarse}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.granted));
        // Clears the grants and requests of the previous row; the grants that follow must be in
        // place before the monitor wakes.
        Permissions::Reset();
        for (const auto& name : c.granted) Permissions::Grant(name);
        SetReachability(Carrier);
        record_.clear();
        // Lives for one row, so the monitor of the previous row is gone and the next Monitor()
        // call wakes a new one.
        Engine engine;

        Ref<NetworkMonitor> monitor = Monitor();
        ASSERT_TRUE(monitor);
        EXPECT_EQ(Permissions::Requests(), c.requested);
        EXPECT_EQ(record_, (std::vector<std::string>{"line: NetworkMonitor initialized. Connected: True, Wifi: False"}));
        EXPECT_EQ(monitor->gameObject().Name(), "NetworkMonitor (Singleton)");
        EXPECT_TRUE(monitor->gameObject().KeptAcrossLoads());
        // A second lookup must find the living monitor instead of creating another.
        EXPECT_EQ(Monitor(), monitor);
        EXPECT_EQ(Permissions::Requests(), c.requested);  // one wake only
    }
}

TEST_F(NetworkMonitorTest, AMonitorPlacedInTheSceneKeepsItselfAcrossLoads) {
    Engine engine;
    auto placed = GameObject::Create("Placed");
    // The component is added by hand before anything asks for the singleton, so the later lookup
    // has to adopt it. The object keeps its own name, without the suffix that a created one gets.
    auto& monitor = placed->AddComponent<NetworkMonitor>();
    EXPECT_TRUE(placed->KeptAcrossLoads());
    EXPECT_EQ(placed->Name(), "Placed");
    EXPECT_EQ(Monitor().Get(), &monitor);
}

TEST_F(NetworkMonitorTest, StateStaysAsReadAtWakeUntilAManualCheck) {
    struct Case {
        Reachability atWake;
        Reachability later;
        std::string infoAtWake;
    };
    // The first two rows differ in both connection and Wi-Fi, and the third in Wi-Fi alone, so
    // neither stored answer can quietly follow the profile.
    const Case cases[] = {
        {Lan, None, "Connected: True, Type: ReachableViaLocalAreaNetwork, IsWifi: True"},
        {None, Lan, "Connected: False, Type: NotReachable, IsWifi: False"},
        {Carrier, Lan, "Connected: True, Type: ReachableViaCarrierDataNetwork, IsWifi: False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.infoAtWake);
        SetReachability(c.atWake);
        Engine engine;
        Ref<NetworkMonitor> monitor = Monitor();
        SetReachability(c.later);
        // Ten steps of 0.25 make 2.5 seconds of engine time, all after the profile changed.
        for (int frame = 0; frame < 10; ++frame) engine.Step(0.25f);  // no polling

        EXPECT_EQ(monitor->NetworkReachability(), c.atWake);
        EXPECT_EQ(monitor->IsConnected(), c.atWake != None);
        EXPECT_EQ(monitor->IsWifi(), c.atWake == Lan);
        // Despite its name, CheckIfWifi() answers from the stored state: with Lan at wake and None
        // later it is still true here.
        EXPECT_EQ(monitor->CheckIfWifi(), c.atWake == Lan);
        EXPECT_EQ(monitor->GetNetworkInfo(), c.infoAtWake);

        monitor->ManualCheck();
        EXPECT_EQ(monitor->NetworkReachability(), c.later);
        EXPECT_EQ(monitor->CheckIfWifi(), c.later == Lan);
    }
}

// ---- handlers that act ----

TEST_F(NetworkMonitorTest, AHandlerThatChecksAgainDecidesWhichWifiEventTheOuterCheckRaises) {
    Engine engine;
    SetReachability(Carrier);
    Ref<NetworkMonitor> monitor = Monitor();
    // Subscribed ahead of the handler below, so each type change is recorded before that handler
    // starts an inner check.
    RecordEvents(*monitor);
    bool checkedAgain = false;
    monitor->OnNetworkTypeChanged.Add([&](bool) {
        if (checkedAgain) return;
        // Set before the inner check, because that check raises the same event and enters this
        // handler again; the second entry then returns at once.
        checkedAgain = true;
        SetReachability(Carrier);  // Wi-Fi is lost again before the outer check goes on
        monitor->ManualCheck();
    });
    record_.clear();

    SetReachability(Lan);
    monitor->ManualCheck();

    // The outer check has announced true, but by the time it picks the second event the inner
    // check has stored Carrier, so it raises the disconnect event too. No connection line appears,
    // since Carrier and Lan both count as connected.
    EXPECT_EQ(record_, (std::vector<std::string>{
                           "event: OnNetworkTypeChanged(true)",
                           "event: OnNetworkTypeChanged(false)",  // the inner check
                           "event: OnWifiDisconnected",
                           "line: Network type changed to non-WIFI",
                           "event: OnWifiDisconnected",  // the outer check, deciding by IsWifi()
                           "line: Network type changed to non-WIFI",
                       }));
    EXPECT_FALSE(monitor->IsWifi());
}

TEST_F(NetworkMonitorTest, AThrowingHandlerLeavesTheCheckWhereItWas) {
    Engine engine;
    SetReachability(None);
    Ref<NetworkMonitor> monitor = Monitor();
    // Added before the recording handlers, so the exception leaves the event before any of them
    // runs. In the opposite order the record would also hold the type change event.
    monitor->OnNetworkTypeChanged.Add([](bool) { throw std::runtime_error("handler failed"); });
    RecordEvents(*monitor);
    record_.clear();

    SetReachability(Lan);
    EXPECT_THROW(monitor->ManualCheck(), std::runtime_error);

    // The connection line and the stored state stay; the later events and the type line do not happen.
    EXPECT_EQ(record_, (std::vector<std::string>{Connected}));
    // The new state is stored before the handlers are called, so it survives the exception, and a
    // repeated check would find no change left to report.
    EXPECT_TRUE(monitor->IsConnected());
    EXPECT_TRUE(monitor->IsWifi());
    EXPECT_EQ(monitor->NetworkReachability(), Lan);
}

// ---- handler lists ----

TEST_F(NetworkMonitorTest, HandlersRunInSubscriptionOrderAndCanBeRemoved) {
    Engine engine;
    SetReachability(Carrier);
    Ref<NetworkMonitor> monitor = Monitor();
    std::string calls;
    monitor->OnWifiConnected.Add([&] { calls += 'a'; });
    // Add() returns the token that Remove() needs; the other two handlers are left in place on
    // purpose.
    const auto b = monitor->OnWifiConnected.Add([&] { calls += 'b'; });
    monitor->OnWifiConnected.Add([&] { calls += 'c'; });
    EXPECT_TRUE(monitor->OnWifiConnected.Remove(b));
    // Removing the same handler twice is harmless and reports that nothing was found.
    EXPECT_FALSE(monitor->OnWifiConnected.Remove(b));

    SetReachability(Lan);
    monitor->ManualCheck();
    EXPECT_EQ(calls, "ac");
}

TEST_F(NetworkMonitorTest, SubscriptionsFromManyThreadsAreNeverLost) {
    Engine engine;
    SetReachability(Carrier);
    Ref<NetworkMonitor> monitor = Monitor();
    NetworkMonitor& target = *monitor;
    constexpr int Threads = 8;
    constexpr int PerThread = 100;
    std::atomic<int> calls{0};
    // Holds the threads back until all have been started, so their additions and removals really
    // overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < PerThread; ++i) {
                // The count is atomic, and each thread removes just the handler whose id it was
                // given itself.
                const auto id = target.OnWifiConnected.Add([&] { ++calls; });
                // Every other handler is removed again, racing with the others' additions.
                if (i % 2 == 1) target.OnWifiConnected.Remove(id);
            }
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    // Eight threads add 100 handlers each, 800 in all, and each removes its 50 odd ones, which
    // leaves 400.
    EXPECT_EQ(target.OnWifiConnected.HandlerCount(), static_cast<std::size_t>(Threads * PerThread / 2));

    SetReachability(Lan);
    // One check raises the event once, so the number of calls equals the number of handlers left.
    target.ManualCheck();
    EXPECT_EQ(calls.load(), Threads * PerThread / 2);
}

// ---- destruction ----

TEST_F(NetworkMonitorTest, ADestroyedMonitorIsFollowedByAFreshOne) {
    Engine engine;
    SetReachability(None);
    Ref<NetworkMonitor> first = Monitor();
    int oldHandlerCalls = 0;
    first->OnWifiDisconnected.Add([&] { ++oldHandlerCalls; });
    // Copied while the monitor is alive, to compare with the id of its successor.
    const auto firstId = first.InstanceId();

    Platform::Engine::Destroy(first->gameObject());
    // Destruction is completed by a step of the engine; after it the Ref tests false although it
    // still names the old object.
    engine.Step(0.25f);
    ASSERT_FALSE(first);

    // Clears the two requests made by the first monitor, so the count below belongs to the second
    // alone.
    Permissions::Reset();
    record_.clear();
    SetReachability(Lan);
    Ref<NetworkMonitor> second = Monitor();
    ASSERT_TRUE(second);  // the base's quitting flag was never set
    EXPECT_NE(second.InstanceId(), firstId);
    EXPECT_EQ(second->gameObject().Name(), "NetworkMonitor (Singleton)");
    EXPECT_FALSE(second->OnNetworkTypeChanged.HasHandlers());
    EXPECT_FALSE(second->OnWifiConnected.HasHandlers());
    EXPECT_FALSE(second->OnWifiDisconnected.HasHandlers());
    EXPECT_EQ(second->NetworkReachability(), Lan);
    EXPECT_EQ(record_, (std::vector<std::string>{"line: NetworkMonitor initialized. Connected: True, Wifi: True"}));
    EXPECT_EQ(Permissions::Requests().size(), 2u);

    SetReachability(Carrier);
    second->ManualCheck();
    // Going from Lan to Carrier raises OnWifiDisconnected on the second monitor. The counter stays
    // at zero because the old handler belonged to the first monitor's list.
    EXPECT_EQ(oldHandlerCalls, 0);
}

}  // namespace
